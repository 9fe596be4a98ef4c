"""The background picture: panel, screws, header, knob wells and printed legends.

Laid out on the editor's 240 x 657 units, scaled by two onto the 481 x 1315 pixel
picture; the half unit beyond the editor's right and bottom edges is panel colour.
"""

import math

import cairo

import colours
import layout
import lettering

LINE = 0.75  # printed line width, units
# Mark sizes are chosen for legibility at scale 1, where a unit is one pixel:
# capitals about 5.5 pixels tall for the scale marks, 6 for the control names.
SCALE_TEXT = 7.8  # scale end marks
LEGEND_TEXT = 8.4  # control names
LEGEND_TRACKING = 1.1
LABEL_GAP = 2.0  # from a line's end to the ink of its mark
MINUS = "\u2212"  # as wide as the plus sign


def _panel(ctx, w, h, picture_w, picture_h):
    # The finish covers the whole picture, the strip beyond the editor too.
    fill = cairo.LinearGradient(0, 0, 0, h)
    fill.add_color_stop_rgba(0.0, *colours.PANEL_TOP)
    fill.add_color_stop_rgba(0.35, *colours.PANEL)
    fill.add_color_stop_rgba(0.65, *colours.PANEL)
    fill.add_color_stop_rgba(1.0, *colours.PANEL_BOTTOM)
    ctx.rectangle(0, 0, picture_w, picture_h)
    ctx.set_source(fill)
    ctx.fill()

    # A faint sheen across the width, as on a satin finish.
    sheen = cairo.LinearGradient(0, 0, w, 0)
    sheen.add_color_stop_rgba(0.0, 1, 1, 1, 0.0)
    sheen.add_color_stop_rgba(0.3, 1, 1, 1, 0.018)
    sheen.add_color_stop_rgba(0.5, 1, 1, 1, 0.0)
    sheen.add_color_stop_rgba(1.0, 0, 0, 0, 0.03)
    ctx.rectangle(0, 0, picture_w, picture_h)
    ctx.set_source(sheen)
    ctx.fill()

    # Bevel just inside the outline: lit along the top and left, shaded below and right.
    ctx.set_line_width(0.5)
    ctx.set_source_rgba(1, 1, 1, 0.10)
    ctx.move_to(1.25, h - 1.25)
    ctx.line_to(1.25, 1.25)
    ctx.line_to(w - 1.25, 1.25)
    ctx.stroke()
    ctx.set_source_rgba(0, 0, 0, 0.30)
    ctx.move_to(w - 1.25, 1.25)
    ctx.line_to(w - 1.25, h - 1.25)
    ctx.line_to(1.25, h - 1.25)
    ctx.stroke()

    ctx.rectangle(0.5, 0.5, w - 1.0, h - 1.0)
    ctx.set_line_width(1.0)
    ctx.set_source_rgba(*colours.OUTLINE)
    ctx.stroke()


def _screw(ctx, x, y):
    r = 5.2
    # Countersink: a soft dark ring around the head.
    sink = cairo.RadialGradient(x, y + 0.4, r * 0.9, x, y + 0.4, r + 2.2)
    sink.add_color_stop_rgba(0.0, 0, 0, 0, 0.65)
    sink.add_color_stop_rgba(1.0, 0, 0, 0, 0.0)
    ctx.arc(x, y + 0.4, r + 2.2, 0, 2 * math.pi)
    ctx.set_source(sink)
    ctx.fill()

    head = cairo.RadialGradient(x - r * 0.35, y - r * 0.45, 0, x, y, r)
    head.add_color_stop_rgb(0.0, 0.20, 0.21, 0.23)
    head.add_color_stop_rgb(0.55, 0.05, 0.05, 0.06)
    head.add_color_stop_rgb(1.0, 0.01, 0.01, 0.01)
    ctx.arc(x, y, r, 0, 2 * math.pi)
    ctx.set_source(head)
    ctx.fill()

    # Cross recess, turned a little so the two screws look fitted by hand.
    ctx.save()
    ctx.translate(x, y)
    ctx.rotate(math.radians(22))
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    for dx, dy, rgba in ((0.0, 0.35, (1, 1, 1, 0.10)), (0.0, 0.0, (0, 0, 0, 1))):
        ctx.set_source_rgba(*rgba)
        ctx.set_line_width(0.95)
        for a, b, c, d in ((-r * 0.55, 0, r * 0.55, 0), (0, -r * 0.55, 0, r * 0.55)):
            ctx.move_to(a + dx, b + dy)
            ctx.line_to(c + dx, d + dy)
            ctx.stroke()
    ctx.restore()


def _print(ctx, text, cx, cy, size, colour=colours.LEGEND, tracking=0.0):
    return lettering.draw_centred(
        ctx, text, cx, cy, size, colour, tracking, shadow=(0.0, 0.5, colours.LEGEND_SHADOW)
    )


def _header(ctx):
    cx = layout.AMOUNT[0] / 2.0  # centred in the space left of the "Amount" knob
    _print(ctx, "ZENTROVE", cx, 34.0, 8.0, tracking=2.4)
    lettering.draw_centred(
        ctx,
        "MURV",
        cx,
        55.5,
        27.0,
        colours.PRODUCT_RED,
        tracking=1.2,
        shadow=(0.0, 0.7, colours.LEGEND_SHADOW),
    )
    _print(ctx, "HARMONIC ENHANCER", cx, 76.5, 6.6, tracking=0.8)


def _well(ctx, cx, cy, r):
    """Dark circular shadow under a knob or the switch, offset slightly down."""
    cy += r * 0.04
    outer = r * 1.18
    shade = cairo.RadialGradient(cx, cy, 0, cx, cy, outer)
    shade.add_color_stop_rgba(0.0, 0.0, 0.0, 0.0, 0.62)
    shade.add_color_stop_rgba(0.82, 0.0, 0.0, 0.0, 0.55)
    shade.add_color_stop_rgba(1.0, 0.0, 0.0, 0.0, 0.0)
    ctx.arc(cx, cy, outer, 0, 2 * math.pi)
    ctx.set_source(shade)
    ctx.fill()


def _line(ctx, x0, y0, x1, y1, width=LINE):
    ctx.move_to(x0, y0)
    ctx.line_to(x1, y1)
    ctx.set_line_width(width)
    ctx.set_line_cap(cairo.LINE_CAP_BUTT)
    ctx.set_source_rgba(*colours.LEGEND)
    ctx.stroke()


def _mark_at(ctx, text, x, y, d, size, tracking=0.0):
    """Places a mark just beyond the point (x, y), outward along the direction d."""
    x0, y0, x1, y1 = lettering.ink_box(ctx, text, size, tracking)
    hw, hh = (x1 - x0) / 2.0, (y1 - y0) / 2.0
    reach = abs(d[0]) * hw + abs(d[1]) * hh + LABEL_GAP
    cx, cy = x + d[0] * reach, y + d[1] * reach
    _print(ctx, text, cx, cy, size, tracking=tracking)
    return cx, cy


def _small_knob_legend(ctx, rect, low, high, name):
    cx, cy = layout.centre(rect)
    cap = layout.half_size(rect) * 2 * layout.CAP_RADIUS
    reach = cap + 11.0
    ys = []
    for angle, text in ((-layout.SWEEP_END, low), (layout.SWEEP_END, high)):
        d = layout.direction(angle)
        ex, ey = cx + d[0] * reach, cy + d[1] * reach
        _line(ctx, cx, cy, ex, ey)
        ys.append(_mark_at(ctx, text, ex, ey, d, SCALE_TEXT)[1])
    _print(ctx, name, cx, sum(ys) / 2.0, LEGEND_TEXT, tracking=LEGEND_TRACKING)


def _volume_legend(ctx):
    cx, cy = layout.centre(layout.VOLUME)
    cap = layout.half_size(layout.VOLUME) * 2 * layout.CAP_RADIUS
    inner, outer = cap * 0.6, cap + 11.0
    for step in range(-5, 6):
        d = layout.direction(step * 30.0)
        _line(ctx, cx + d[0] * inner, cy + d[1] * inner, cx + d[0] * outer, cy + d[1] * outer)

    # Top ray: 0 with a minus to its left and a plus to its right.
    top_y = cy - outer
    zx, zy = _mark_at(ctx, "0", cx, top_y, (0.0, -1.0), SCALE_TEXT)
    spacing = SCALE_TEXT * 0.95
    _print(ctx, MINUS, zx - spacing, zy, SCALE_TEXT)
    _print(ctx, "+", zx + spacing, zy, SCALE_TEXT)

    # The two ends, signed: -18 dB at the lower left, +18 dB at the lower right.
    ys = []
    for angle, text in ((-layout.SWEEP_END, MINUS + "18"), (layout.SWEEP_END, "+18")):
        d = layout.direction(angle)
        ys.append(_mark_at(ctx, text, cx + d[0] * outer, cy + d[1] * outer, d, SCALE_TEXT)[1])
    bottom = max(ys)
    _print(ctx, "OUTPUT", cx, bottom + 9.0, LEGEND_TEXT, tracking=LEGEND_TRACKING)


def _switch_legend(ctx):
    cx, cy = layout.centre(layout.BYPASS)
    bezel = layout.half_size(layout.BYPASS) * 2 * layout.BEZEL_RADIUS
    _print(ctx, "I/O", cx, cy + bezel + 9.0, LEGEND_TEXT, tracking=LEGEND_TRACKING)


def render():
    width_px, height_px = layout.BG_PIXELS
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, width_px, height_px)
    ctx = cairo.Context(surface)
    ctx.set_antialias(cairo.ANTIALIAS_GOOD)
    ctx.scale(layout.SCALE, layout.SCALE)
    w, h = layout.WIDTH, layout.HEIGHT

    _panel(ctx, w, h, width_px / layout.SCALE, height_px / layout.SCALE)
    _screw(ctx, w / 2.0, 14.0)
    _screw(ctx, w / 2.0, h - 14.0)
    _header(ctx)

    for rect in (layout.AMOUNT, layout.AREA, layout.MIX, layout.VOLUME):
        cx, cy = layout.centre(rect)
        _well(ctx, cx, cy, layout.half_size(rect) * 2 * layout.CAP_RADIUS)
    cx, cy = layout.centre(layout.BYPASS)
    _well(ctx, cx, cy, layout.half_size(layout.BYPASS) * 2 * layout.BEZEL_RADIUS)

    _small_knob_legend(ctx, layout.AMOUNT, "0", "10", "AMT")
    _small_knob_legend(ctx, layout.AREA, "MID", "HIGH", "AREA")
    _small_knob_legend(ctx, layout.MIX, "DRY", "WET", "MIX")
    _volume_legend(ctx)
    _switch_legend(ctx)
    return surface
