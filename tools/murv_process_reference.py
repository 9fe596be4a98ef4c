#!/usr/bin/env python3
"""Reference transcription of MURV's block processing, written without the C++ code.

Drives the enhancer filter of tools/exmurv_reference.py the way the plug-in does:
host parameter changes (normalised values) become parameter values and cached
control values, and render calls of 32-bit samples are widened, processed frame by
frame (anti-denormal offset, drive smoother with its flush, drive, compensation,
mix, volume, the "Bypass" switch) and narrowed again. Python floats are IEEE-754
doubles, never fused, so each formula evaluated in the written order gives the bits
the C++ code must give; exp and tanh come from the same C library.

    python3 tools/murv_process_reference.py [OUTPUT]

Writes tests/process/process_golden.txt (doubles and floats as hex bit patterns;
every not-a-number output as 7ff8000000000000 or 7fc00000):
    case NAME RATE32 CHANNELS KIND SEED SCALE   RATE32: the host's rate, 8 hex digits
    spike N CHANNEL VALUE                       input sample N of CHANNEL is VALUE
                                                instead (as a 32-bit sample)
    set ID NORM                                 a host change before the next block
    block FRAMES                                one render call
    rec N OUT0 OUT1 OUT0_32                     64-bit outputs of frame N, and the
                                                delivered 32-bit first channel
    last DRY0 DRY1 WET0 WET1 MIX0 MIX1 OUT0 OUT1
                                                the last frame's dry, wet, mixed and
                                                volume-scaled values of both
                                                channels, as the plug-in keeps them
    hash H64 H32                                FNV-1a over every frame's 64-bit
                                                outputs, and over every delivered
                                                32-bit sample
    end
Frames are recorded for N < 32, every STRIDE-th frame and the last one.
"""

import math
import struct
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from exmurv_reference import Filter, Noise, bits, hexbits, outhex, fnv  # noqa: E402

K_DB = 0.1151292546497
OFFSET = 1e-15
BLOCK_SIZE_START = 512
RATE_START = 48000.0


def f32(x):
    return struct.unpack("<f", struct.pack("<f", x))[0]


def f32bits(x):
    return struct.unpack("<I", struct.pack("<f", x))[0]


def out32bits(x):
    """f32bits(x) of an output, every not-a-number as 7fc00000 (see outbits)."""
    return 0x7FC00000 if math.isnan(x) else f32bits(x)


def round_half_away(x):
    r = math.floor(abs(x))
    if abs(x) - r >= 0.5:
        r += 1.0
    return math.copysign(r, x)


class Param:
    def __init__(self, minimum, maximum, step, stepped, default):
        self.min = minimum
        self.max = maximum
        self.step = step
        self.stepped = stepped
        self.value = default

    def set_normalized(self, norm):
        v = norm * (self.max - self.min) + self.min
        if self.stepped:
            v = round_half_away(v / self.step) * self.step
        if v < self.min:
            v = self.min
        if v > self.max:
            v = self.max
        self.value = v


class Plugin:
    def __init__(self):
        # "1" Amount, "2" Area, "3" Mix, "4" Volume, "5" Bypass
        self.params = [Param(0.0, 10.0, 0.1, False, 0.0), Param(0.0, 100.0, 50.0, False, 50.0),
                       Param(0.0, 100.0, 50.0, False, 100.0), Param(-18.0, 18.0, 0.1, False, 0.0),
                       Param(0.0, 1.0, 1.0, True, 1.0)]
        self.amount_target = 0.0
        self.area = 0.5
        self.mix = 1.0
        self.volume = 1.0
        self.on = 1
        self.filters = [Filter(), Filter()]
        self.offset = OFFSET
        self.rate = RATE_START
        self.block_size = BLOCK_SIZE_START
        self.pole = math.exp(-6.283185307179586 / (self.rate * 0.005))
        self.gain = 1.0 - self.pole
        self.state = 0.0
        # dry, wet, mixed and out of both channels, of the last processed frame
        self.last_frame = None

    def on_param_change(self, idx):
        v = self.params[idx].value
        if idx == 0:
            self.amount_target = v / 10.5
        elif idx == 1:
            self.area = v / 100.0
        elif idx == 2:
            self.mix = v / 100.0
        elif idx == 3:
            self.volume = math.exp(v * K_DB)
        elif idx == 4:
            t = math.trunc(v)
            if t == 1:
                self.on = 1
            elif t == 0:
                self.on = 0

    def host_update(self, ident, norm):
        idx = int(ident) - 1
        self.params[idx].set_normalized(norm)
        self.on_param_change(idx)

    def on_reset(self):
        for flt in self.filters:
            flt.reset()
        self.state = self.amount_target
        self.pole = math.exp(-6.283185307179586 / (self.rate * 0.005))
        self.gain = 1.0 - self.pole

    def initialise(self, host_rate32):
        self.rate = host_rate32
        self.on_reset()

    def process_block(self, in0, in1, count):
        for flt in self.filters:
            flt.calc(self.rate)
        out0 = []
        out1 = []
        for n in range(count):
            d = self.offset
            self.offset = -d
            s = self.amount_target * self.gain + self.state * self.pole
            if (bits(s) >> 52) & 0x7FF == 0:
                s = 0.0
            self.state = s
            dry0 = in0[n] - d
            dry1 = in1[n] - d
            g = math.exp((s * 24.0) * K_DB)
            y0 = self.filters[0].process(g * in0[n], s, self.area)
            e = math.exp((s * -8.0) * K_DB)
            wet0 = ((e * y0) / 1.3) / g
            y1 = self.filters[1].process(g * in1[n], s, self.area)
            wet1 = ((e * y1) / 1.3) / g
            mixed0 = self.mix * wet0 + (1.0 - self.mix) * dry0
            mixed1 = self.mix * wet1 + (1.0 - self.mix) * dry1
            o0 = self.volume * mixed0
            o1 = self.volume * mixed1
            self.last_frame = (dry0, dry1, wet0, wet1, mixed0, mixed1, o0, o1)
            if self.on == 1:
                out0.append(o0 - self.offset)
                out1.append(o1 - self.offset)
            else:
                out0.append(in0[n])
                out1.append(in1[n])
        return out0, out1

    def render(self, in0, in1, frames):
        if frames > self.block_size:
            self.block_size = frames
            self.on_reset()
        return self.process_block(in0, in1, frames)


def make_input(kind, seed, scale, channels, length, spikes=()):
    noise = Noise(seed)
    ch0 = []
    ch1 = []
    for n in range(length):
        a = noise.next()
        b = noise.next()
        if kind == "noise":
            x0, x1 = a * scale, b * scale
        elif kind == "burst":  # noise, then silence from frame 1500 on
            x0, x1 = (a * scale, b * scale) if n < 1500 else (0.0, 0.0)
        elif kind == "impulse":
            x0, x1 = (scale, -scale) if n == 0 else (0.0, 0.0)
        elif kind == "silence":
            x0, x1 = 0.0, 0.0
        else:
            raise ValueError("unknown input kind " + kind)
        ch0.append(f32(x0))
        ch1.append(f32(x1) if channels == 2 else 0.0)
    for n, channel, value in spikes:
        (ch0, ch1)[channel][n] = f32(value)
    return ch0, ch1


def blocks(*pairs):
    """(count, frames) pairs -> a flat list of block lengths."""
    out = []
    for count, frames in pairs:
        out += [frames] * count
    return out


# name, host rate, channels, input kind, seed, scale, record stride,
# [(block index, [(id, normalised value), ...])], block lengths
CASES = [
    ("defaults-48000", 48000.0, 2, "noise", 21, 0.5, 64, [], blocks((4, 512))),
    ("telling-44100", 44100.0, 2, "noise", 22, 0.5, 64,
     [(0, [("1", 0.7), ("2", 0.7), ("3", 1.0), ("4", 15.0 / 36.0)]),
      (4, [("1", 1.0)]),
      (6, [("3", 0.5), ("2", 0.0)]),
      (8, [("5", 0.0)]),
      (10, [("5", 1.0), ("4", 1.0)]),
      (12, [("1", 0.25), ("2", 1.0), ("5", 0.49)]),
      (13, [("5", 0.5)])],
     blocks((16, 256))),
    ("growing-blocks-96000", 96000.0, 2, "noise", 23, 0.7, 64,
     [(0, [("1", 0.9), ("2", 0.3)]), (3, [("1", 0.2)]), (5, [("1", 1.0), ("3", 0.8)])],
     [100, 512, 0, 700, 300, 1500, 64, 1500, 1501]),
    ("mono-22050", 22050.0, 1, "noise", 24, 0.5, 64,
     [(0, [("1", 1.0), ("2", 0.0), ("4", 0.6)])], blocks((8, 333))),
    ("silent-input-48000", 48000.0, 2, "silence", 25, 0.0, 16,
     [(2, [("3", 0.0)]), (4, [("3", 1.0), ("1", 0.5)])], blocks((6, 128))),
    ("amount-release-48000", 48000.0, 2, "burst", 26, 0.3, 512,
     [(0, [("1", 1.0), ("2", 1.0)]), (2, [("1", 0.0)])], blocks((34, 1024))),
    ("impulse-176400", 176400.0, 2, "impulse", 27, 0.9, 64,
     [(0, [("1", 0.55), ("2", 0.45), ("4", 0.0)])], blocks((4, 2048))),
    ("odd-rate-11025.5", 11025.5, 1, "noise", 28, 0.25, 64,
     [(0, [("1", 0.33), ("3", 0.25)])], blocks((3, 600))),
]


NAN = float("nan")
INF = float("inf")

# Cases with input samples that are not numbers or infinite, each with its
# list of (frame, channel, value): at every "Mix", with the effect on and off.
SPIKED_CASES = [
    (("non-finite-48000", 48000.0, 2, "noise", 29, 0.5, 64,
      [(0, [("1", 0.7), ("2", 0.3)]),
       (3, [("3", 0.0)]),
       (5, [("5", 0.0)]),
       (7, [("5", 1.0), ("3", 0.6)]),
       (9, [("3", 1.0)])],
      blocks((12, 256))),
     [(5, 0, NAN), (20, 1, INF), (300, 0, -INF), (301, 1, NAN), (800, 0, INF), (1023, 1, -INF),
      (1300, 0, NAN), (1300, 1, INF), (1700, 1, NAN), (2400, 0, -INF), (2420, 1, NAN)]),
    (("non-finite-mono-22050", 22050.0, 1, "noise", 30, 0.5, 64,
      [(0, [("1", 1.0), ("2", 1.0)])], blocks((5, 333))),
     [(0, 0, NAN), (332, 0, INF), (333, 0, -INF), (1000, 0, NAN)]),
]


def run_case(out, case, spikes=()):
    name, rate, channels, kind, seed, scale, stride, changes, lengths = case
    rate32 = f32(rate)
    out.append("case %s %08x %d %s %d %s" % (name, f32bits(rate32), channels, kind, seed,
                                              hexbits(scale)))
    for n, channel, value in spikes:
        out.append("spike %d %d %s" % (n, channel, hexbits(value)))
    total = sum(lengths)
    in0, in1 = make_input(kind, seed, scale, channels, total, spikes)
    plug = Plugin()
    plug.initialise(rate32)
    pending = dict(changes)
    outs = []
    start = 0
    for b, frames in enumerate(lengths):
        for ident, norm in pending.get(b, []):
            out.append("set %s %s" % (ident, hexbits(norm)))
            plug.host_update(ident, norm)
        out.append("block %d" % frames)
        o0, o1 = plug.render(in0[start:start + frames], in1[start:start + frames], frames)
        outs += list(zip(o0, o1))
        start += frames
    h64 = 0xCBF29CE484222325
    h32 = 0xCBF29CE484222325
    for n, (o0, o1) in enumerate(outs):
        h64 = fnv(h64, o0)
        h64 = fnv(h64, o1)
        h32 = ((h32 ^ out32bits(f32(o0))) * 0x100000001B3) & ((1 << 64) - 1)
        if channels == 2:
            h32 = ((h32 ^ out32bits(f32(o1))) * 0x100000001B3) & ((1 << 64) - 1)
        if n < 32 or (n + 1) % stride == 0 or n == total - 1:
            out.append("rec %d %s %s %08x" % (n, outhex(o0), outhex(o1), out32bits(f32(o0))))
    out.append("last " + " ".join(outhex(v) for v in plug.last_frame))
    out.append("hash %016x %016x" % (h64, h32))
    out.append("end")


def main():
    default = Path(__file__).resolve().parent.parent / "tests" / "process" / "process_golden.txt"
    path = Path(sys.argv[1]) if len(sys.argv) > 1 else default
    out = ["# generated by tools/murv_process_reference.py from the processing formulas;"
           " do not edit"]
    for case in CASES:
        run_case(out, case)
    for case, spikes in SPIKED_CASES:
        run_case(out, case, spikes)
    path.write_text("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
