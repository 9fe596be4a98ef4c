"""The palette of the editor, as 0..1 RGBA tuples for Cairo."""


def rgb(r, g, b, a=1.0):
    return (r / 255.0, g / 255.0, b / 255.0, a)


PANEL = rgb(47, 61, 74)
PANEL_TOP = rgb(52, 67, 81)
PANEL_BOTTOM = rgb(43, 56, 68)
OUTLINE = rgb(9, 11, 14)
LEGEND = rgb(206, 211, 216)
LEGEND_SHADOW = rgb(12, 17, 23, 0.55)
PRODUCT_RED = rgb(200, 30, 35)

CAP = rgb(13, 18, 25)
POINTER = rgb(199, 192, 181)

LAMP_OFF = rgb(36, 0, 0)
LAMP_ON = rgb(212, 0, 0)
