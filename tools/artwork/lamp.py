"""The switch strip: a red lamp in a black bezel, unlit on top, lit below."""

import math

import cairo

import colours
import layout


def draw_frame(ctx, size, lit):
    c = size / 2.0
    bezel_r = size * layout.BEZEL_RADIUS
    ring_r = bezel_r * 0.86
    lamp_r = bezel_r * 0.68

    # Bezel: black, with a chamfer that catches the light at the top.
    chamfer = cairo.LinearGradient(0, c - bezel_r, 0, c + bezel_r)
    chamfer.add_color_stop_rgb(0.0, 0.22, 0.23, 0.25)
    chamfer.add_color_stop_rgb(0.5, 0.05, 0.05, 0.06)
    chamfer.add_color_stop_rgb(1.0, 0.0, 0.0, 0.0)
    ctx.arc(c, c, bezel_r, 0, 2 * math.pi)
    ctx.set_source(chamfer)
    ctx.fill()

    # Inner ring, a recess in shadow from the top.
    recess = cairo.LinearGradient(0, c - ring_r, 0, c + ring_r)
    recess.add_color_stop_rgb(0.0, 0.0, 0.0, 0.0)
    recess.add_color_stop_rgb(1.0, 0.09, 0.09, 0.10)
    ctx.arc(c, c, ring_r, 0, 2 * math.pi)
    ctx.set_source(recess)
    ctx.fill()

    base = colours.LAMP_ON if lit else colours.LAMP_OFF
    edge = tuple(v * (0.62 if lit else 0.55) for v in base[:3])

    if lit:
        # Light spilling onto the recess around a lit lamp.
        glow = cairo.RadialGradient(c, c, lamp_r * 0.9, c, c, ring_r)
        glow.add_color_stop_rgba(0.0, 0.95, 0.05, 0.02, 0.55)
        glow.add_color_stop_rgba(1.0, 0.95, 0.05, 0.02, 0.0)
        ctx.arc(c, c, ring_r, 0, 2 * math.pi)
        ctx.set_source(glow)
        ctx.fill()

    # Lamp lens: the base colour across the middle, deeper at its edge.
    lens = cairo.RadialGradient(c, c, 0, c, c, lamp_r)
    lens.add_color_stop_rgb(0.0, *base[:3])
    lens.add_color_stop_rgb(0.45, *base[:3])
    lens.add_color_stop_rgb(1.0, *edge)
    ctx.arc(c, c, lamp_r, 0, 2 * math.pi)
    ctx.set_source(lens)
    ctx.fill()

    if lit:
        # Soft inner glow ring, brighter towards the upper half.
        inner = cairo.RadialGradient(c, c, lamp_r * 0.5, c, c, lamp_r * 0.95)
        inner.add_color_stop_rgba(0.0, 1.0, 0.25, 0.15, 0.0)
        inner.add_color_stop_rgba(0.7, 1.0, 0.25, 0.15, 0.18)
        inner.add_color_stop_rgba(1.0, 1.0, 0.25, 0.15, 0.0)
        ctx.arc(c, c, lamp_r, 0, 2 * math.pi)
        ctx.set_source(inner)
        ctx.fill()

    # Specular reflection at the upper left of the lens, clear of its centre.
    hx, hy = c - lamp_r * 0.38, c - lamp_r * 0.42
    highlight = cairo.RadialGradient(hx, hy, 0, hx, hy, lamp_r * 0.42)
    strength = 0.55 if lit else 0.22
    highlight.add_color_stop_rgba(0.0, 1.0, 1.0, 1.0, strength)
    highlight.add_color_stop_rgba(1.0, 1.0, 1.0, 1.0, 0.0)
    ctx.arc(hx, hy, lamp_r * 0.42, 0, 2 * math.pi)
    ctx.set_source(highlight)
    ctx.fill()

    # Crisp outer edge.
    ctx.arc(c, c, bezel_r - size * 0.006, 0, 2 * math.pi)
    ctx.set_line_width(size * 0.012)
    ctx.set_source_rgba(0.0, 0.0, 0.0, 0.8)
    ctx.stroke()


def strip(frame_pixels):
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, frame_pixels, frame_pixels * 2)
    ctx = cairo.Context(surface)
    for k, lit in enumerate((False, True)):
        ctx.save()
        ctx.translate(0, k * frame_pixels)
        ctx.rectangle(0, 0, frame_pixels, frame_pixels)
        ctx.clip()
        draw_frame(ctx, frame_pixels, lit)
        ctx.restore()
    return surface
