"""Editor geometry shared by the pictures: sizes, control rectangles, pointer sweep.

Rectangles are in layout units at scale 1 (left, top, right, bottom); every
picture is drawn at twice that resolution.
"""

import math

SCALE = 2

# The editor's size in units: the panel is laid out on exactly this area.
WIDTH, HEIGHT = 240, 657

# Background: 481 x 1315 pixels, shown as 240 x 657 units. The picture is half
# a unit larger than the editor each way; that strip is plain panel colour.
BG_PIXELS = (481, 1315)

SMALL_FRAME = 100  # units; SKNOB frames are 200 x 200 pixels
BIG_FRAME = 154  # units; BKNOB frames are 308 x 308 pixels
SWITCH_FRAME = 46  # units; BUTTON frames are 92 x 92 pixels
KNOB_FRAMES = 51
SWITCH_FRAMES = 2

# Knob cap radius as a fraction of the frame size, the same for both knob sizes.
CAP_RADIUS = 0.42
# Bezel radius of the switch as a fraction of its frame size.
BEZEL_RADIUS = 0.435

AMOUNT = (115, 69, 215, 169)
AREA = (25, 177, 125, 277)
MIX = (115, 283, 215, 383)
VOLUME = (43, 428, 197, 582)
BYPASS = (40, 312, 86, 358)

# The pointer's two end positions, degrees clockwise from straight up.
SWEEP_END = 150.0


def centre(rect):
    left, top, right, bottom = rect
    return ((left + right) / 2.0, (top + bottom) / 2.0)


def half_size(rect):
    return (rect[2] - rect[0]) / 2.0


def pointer_angle(frame):
    """Pointer angle of a knob frame (0-based), degrees clockwise from up.

    The sweep is eased: slow at both ends, fastest in the middle.
    """
    return -SWEEP_END * math.cos(math.pi * frame / (KNOB_FRAMES - 1))


def direction(angle_degrees):
    """Unit vector for an angle clockwise from up, in y-down coordinates."""
    a = math.radians(angle_degrees)
    return (math.sin(a), -math.cos(a))
