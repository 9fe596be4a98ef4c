#!/usr/bin/python3
"""Draws the editor artwork into resources/.

Usage: tools/artwork/generate.py [OUTPUT_DIR]   (default: the repository's resources/)

Needs python3-cairo, python3-pil, pngquant and fonts-roboto-unhinted. The
output is committed; running the generator again gives the same bytes.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import background  # noqa: E402
import knob  # noqa: E402
import lamp  # noqa: E402
import layout  # noqa: E402
import lettering  # noqa: E402
import png_output  # noqa: E402


def main(argv):
    if len(argv) > 2:
        sys.exit(__doc__.strip().splitlines()[2])
    here = os.path.dirname(os.path.abspath(__file__))
    out = argv[1] if len(argv) == 2 else os.path.join(here, "..", "..", "resources")
    if not os.path.isdir(out):
        sys.exit(f"artwork: output folder {out!r} does not exist")
    lettering.check_font()

    png_output.write_rgba(background.render(), os.path.join(out, "BG@2x.png"))
    png_output.write_palette(
        knob.strip(layout.SMALL_FRAME * layout.SCALE), os.path.join(out, "SKNOB@2x.png")
    )
    png_output.write_palette(
        knob.strip(layout.BIG_FRAME * layout.SCALE), os.path.join(out, "BKNOB@2x.png")
    )
    png_output.write_palette(
        lamp.strip(layout.SWITCH_FRAME * layout.SCALE), os.path.join(out, "BUTTON@2x.png")
    )


if __name__ == "__main__":
    main(sys.argv)
