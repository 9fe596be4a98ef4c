"""Bold sans-serif lettering for the panel, placed by its ink box."""

import subprocess

import cairo

FAMILY = "Roboto"
EXPECTED_FILE = "Roboto-Bold.ttf"


def check_font():
    """Fail early when fontconfig would substitute another face for Roboto Bold."""
    try:
        found = subprocess.run(
            ["fc-match", "-f", "%{file}", f"{FAMILY}:bold"],
            check=True,
            capture_output=True,
            text=True,
        ).stdout
    except (OSError, subprocess.CalledProcessError) as error:
        raise SystemExit(f"artwork: cannot ask fontconfig for {FAMILY} Bold: {error}")
    if not found.endswith(EXPECTED_FILE):
        raise SystemExit(
            f"artwork: {FAMILY} Bold not installed (fontconfig offers {found!r}); "
            "install fonts-roboto-unhinted"
        )


def _select(ctx, size):
    ctx.select_font_face(FAMILY, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    ctx.set_font_size(size)
    options = cairo.FontOptions()
    options.set_antialias(cairo.ANTIALIAS_GRAY)
    options.set_hint_style(cairo.HINT_STYLE_NONE)
    options.set_hint_metrics(cairo.HINT_METRICS_OFF)
    ctx.set_font_options(options)


def _text_path(ctx, text, size, tracking):
    """Appends the outline of the text at the origin, letters spread by tracking."""
    _select(ctx, size)
    x = 0.0
    for ch in text:
        ctx.move_to(x, 0.0)
        ctx.text_path(ch)
        x += ctx.text_extents(ch).x_advance + tracking


def ink_box(ctx, text, size, tracking=0.0):
    ctx.save()
    ctx.new_path()
    _text_path(ctx, text, size, tracking)
    box = ctx.fill_extents()
    ctx.new_path()
    ctx.restore()
    return box


def draw_centred(ctx, text, cx, cy, size, colour, tracking=0.0, shadow=None):
    """Draws capitals with their ink box centred on (cx, cy).

    shadow: optional (dx, dy, rgba) printed underneath, for a slightly
    embossed print on the panel.
    """
    x0, y0, x1, y1 = ink_box(ctx, text, size, tracking)
    ox = cx - (x0 + x1) / 2.0
    oy = cy - (y0 + y1) / 2.0
    layers = []
    if shadow is not None:
        dx, dy, rgba = shadow
        layers.append((ox + dx, oy + dy, rgba))
    layers.append((ox, oy, colour))
    for lx, ly, rgba in layers:
        ctx.save()
        ctx.translate(lx, ly)
        ctx.new_path()
        _text_path(ctx, text, size, tracking)
        ctx.set_source_rgba(*rgba)
        ctx.fill()
        ctx.restore()
    return (x0 + ox, y0 + oy, x1 + ox, y1 + oy)
