"""The knob film strips: a near-black cap with a fixed top light and a turning pointer."""

import math

import cairo

import colours
import layout


def _mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def draw_frame(ctx, size, angle):
    """One frame, size x size pixels at the origin, pointer at angle (degrees clockwise from up)."""
    c = size / 2.0
    r = size * layout.CAP_RADIUS
    cap = colours.CAP
    lighter = _mix(cap, colours.rgb(255, 255, 255), 0.06)
    darker = _mix(cap, colours.rgb(0, 0, 0), 0.35)

    # Skirt: the cap's outer edge, a touch darker towards the bottom.
    skirt = cairo.LinearGradient(0, c - r, 0, c + r)
    skirt.add_color_stop_rgba(0.0, *lighter)
    skirt.add_color_stop_rgba(0.55, *cap)
    skirt.add_color_stop_rgba(1.0, *darker)
    ctx.arc(c, c, r, 0, 2 * math.pi)
    ctx.set_source(skirt)
    ctx.fill()

    # Top face, lit softly from above; most of it keeps the cap colour.
    face_r = r * 0.86
    # (A vertical gradient: concentric bands would cost far more bytes in every frame.)
    face = cairo.LinearGradient(0, c - face_r, 0, c + face_r)
    face.add_color_stop_rgba(0.0, *_mix(cap, colours.rgb(255, 255, 255), 0.04))
    face.add_color_stop_rgba(0.5, *cap)
    face.add_color_stop_rgba(1.0, *cap)
    ctx.arc(c, c, face_r, 0, 2 * math.pi)
    ctx.set_source(face)
    ctx.fill()

    # The step between face and skirt: dark below, catching light above.
    step = cairo.LinearGradient(0, c - face_r, 0, c + face_r)
    step.add_color_stop_rgba(0.0, 0.55, 0.60, 0.66, 0.22)
    step.add_color_stop_rgba(0.45, 0.55, 0.60, 0.66, 0.0)
    step.add_color_stop_rgba(0.55, 0.0, 0.0, 0.0, 0.0)
    step.add_color_stop_rgba(1.0, 0.0, 0.0, 0.0, 0.45)
    ctx.arc(c, c, face_r, 0, 2 * math.pi)
    ctx.set_line_width(size * 0.008)
    ctx.set_source(step)
    ctx.stroke()

    # Faint light rim along the upper edge.
    rim = cairo.LinearGradient(0, c - r, 0, c)
    rim.add_color_stop_rgba(0.0, 0.70, 0.76, 0.82, 0.42)
    rim.add_color_stop_rgba(0.6, 0.70, 0.76, 0.82, 0.08)
    rim.add_color_stop_rgba(1.0, 0.70, 0.76, 0.82, 0.0)
    ctx.arc(c, c, r - size * 0.008, math.pi, 2 * math.pi)
    ctx.set_line_width(size * 0.012)
    ctx.set_source(rim)
    ctx.stroke()

    # Crisp dark edge against whatever lies beneath.
    ctx.arc(c, c, r - size * 0.0025, 0, 2 * math.pi)
    ctx.set_line_width(size * 0.005)
    ctx.set_source_rgba(0.0, 0.0, 0.0, 0.6)
    ctx.stroke()

    # Pointer bar from near the centre to the rim.
    dx, dy = layout.direction(angle)
    width = size * 0.038
    inner = r * 0.22
    outer = r * 0.93 - width / 2.0
    ctx.move_to(c + dx * inner, c + dy * inner)
    ctx.line_to(c + dx * outer, c + dy * outer)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_width(width)
    ctx.set_source_rgba(*colours.POINTER)
    ctx.stroke()


def strip(frame_pixels):
    """All frames, one below the other, frame 0 (pointer far left) at the top."""
    n = layout.KNOB_FRAMES
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, frame_pixels, frame_pixels * n)
    ctx = cairo.Context(surface)
    for k in range(n):
        ctx.save()
        ctx.translate(0, k * frame_pixels)
        ctx.rectangle(0, 0, frame_pixels, frame_pixels)
        ctx.clip()
        draw_frame(ctx, frame_pixels, layout.pointer_angle(k))
        ctx.restore()
    return surface
