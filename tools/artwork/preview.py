#!/usr/bin/python3
"""Composes the editor from the shipped pictures, for looking at the artwork.

Usage: tools/artwork/preview.py OUTPUT.png [AMOUNT AREA MIX VOLUME BYPASS]
Values are normalised 0..1 (BYPASS 0 or 1); the frames are chosen as the editor chooses them.
"""

import os
import sys

from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import layout  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
RESOURCES = os.path.join(HERE, "..", "..", "resources")


def frame(strip, count, value):
    size = strip.width
    k = min(max(int((count - 1) * value + 0.5), 0), count - 1)
    return strip.crop((0, k * size, size, (k + 1) * size))


def main(argv):
    if len(argv) not in (2, 7):
        sys.exit(__doc__.strip().splitlines()[2])
    values = [float(v) for v in argv[2:]] if len(argv) == 7 else [0.3, 0.5, 1.0, 0.5, 1.0]
    folder = os.environ.get("MURV_ARTWORK_DIR", RESOURCES)

    def load(name):
        return Image.open(os.path.join(folder, name)).convert("RGBA")

    editor = load("BG@2x.png")
    small, big, button = load("SKNOB@2x.png"), load("BKNOB@2x.png"), load("BUTTON@2x.png")
    controls = (
        (layout.AMOUNT, small, layout.KNOB_FRAMES),
        (layout.AREA, small, layout.KNOB_FRAMES),
        (layout.MIX, small, layout.KNOB_FRAMES),
        (layout.VOLUME, big, layout.KNOB_FRAMES),
        (layout.BYPASS, button, layout.SWITCH_FRAMES),
    )
    for (rect, strip, count), value in zip(controls, values):
        picture = frame(strip, count, value)
        editor.alpha_composite(picture, (rect[0] * layout.SCALE, rect[1] * layout.SCALE))
    editor.save(argv[1])


if __name__ == "__main__":
    main(sys.argv)
