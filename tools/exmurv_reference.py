#!/usr/bin/env python3
"""Reference transcription of the MURV enhancer filter, written without the C++ code.

Python floats are IEEE-754 doubles and Python never fuses a multiplication into an
addition, so evaluating each formula one operation at a time in the written order
gives the bits the C++ EXMURV must give. The script runs a set of cases and writes
tests/dsp/exmurv_golden.txt, which the C++ golden test reads.

    python3 tools/exmurv_reference.py [OUTPUT]

File format (one item per line, doubles as 16 hex digits of their bit pattern; in
results and states every not-a-number is written and hashed as 7ff8000000000000):
    case NAME RATE KIND SEED SCALE LENGTH STRIDE
    segment START AMOUNT AREA          control targets from sample START on
    spike N VALUE                      sample N is VALUE instead (not a number,
                                       infinite or far beyond audio)
    calc RATE_TERMS...                 mRate and the nine rate terms after Calc
    rec N MW1 MW2 MAMOUNT MONEMINUSAREA RESULT
                                       state and result after sample N
    hash STATE_HASH RESULT_HASH        FNV-1a over every sample's bits
    end
Samples are recorded for N < 32, for every STRIDE-th sample and for the last one.
"""

import math
import struct
import sys
from pathlib import Path

MASK64 = (1 << 64) - 1


def single(decimal):
    """The single-precision number that the decimal denotes, widened to double."""
    return struct.unpack("<f", struct.pack("<f", float(decimal)))[0]


def bits(x):
    return struct.unpack("<Q", struct.pack("<d", x))[0]


def hexbits(x):
    return "%016x" % bits(x)


def outbits(x):
    """bits(x), every not-a-number as the one pattern 7ff8000000000000: which
    operand's sign and payload a not-a-number carries depends on an operand order
    that compilers may swap, so they are no part of a result."""
    return 0x7FF8000000000000 if math.isnan(x) else bits(x)


def outhex(x):
    return "%016x" % outbits(x)


# Model constants, each the single-precision value of its decimal.
C_0_993 = single("0.993")
C_0_007 = single("0.007")
C_1_1702376E_09 = single("1.1702376e-09")
C_6_506086E_08 = single("6.506086e-08")
C_1_1827552E_09 = single("1.1827552e-09")
C_6_612877E_08 = single("6.612877e-08")
C_2_3655103E_10 = single("2.3655103e-10")
C_1_3225755E_08 = single("1.3225755e-08")
C_1_0602733E_06 = single("1.0602733e-06")
C_7_885035E_07 = single("7.885035e-07")
C_4_408585E_05 = single("4.408585e-05")
C_8_81717E_05 = single("8.81717e-05")
C_2_3404751E_09 = single("2.3404751e-09")
C_2_3655105E_09 = single("2.3655105e-09")
C_4_7310206E_10 = single("4.7310206e-10")
C_5_1266653E_23 = single("5.1266653e-23")
C_1_5904101E_09 = single("1.5904101e-09")
C_3_1808203E_10 = single("3.1808203e-10")
C_1_0253331E_22 = single("1.0253331e-22")
C_3_1808203E_09 = single("3.1808203e-09")
C_6_3616407E_10 = single("6.3616407e-10")
# The non-linearity's weight is the double nearest to 0.001.
W_0_001 = 0.001
# A recursion value that is not finite or not below this is cleared after its
# sample (both delayed values), so one bad input sample does not last.
STATE_LIMIT = 1e280


class Filter:
    def __init__(self):
        self.mAmount = 0.0
        self.mRate = 0.0
        self.mA0P2 = 0.0
        self.mA0P1Rate = 0.0
        self.mOneMinusArea = 0.0
        self.mA0Q = 0.0
        self.mRateSq = 0.0
        self.mNumLin = 0.0
        self.mA0P1 = 0.0
        self.mA2Q = 0.0
        self.mA2P2 = 0.0
        self.mA2P1 = 0.0
        self.mW1 = 0.0
        self.mW2 = 0.0

    def calc(self, rate):
        # Truncation toward zero to a 32-bit integer; a rate outside that range
        # or not a number becomes the lowest 32-bit integer.
        if -2147483649.0 < rate < 2147483648.0:
            t = float(int(rate))
        else:
            t = float(-(2**31))
        if t < 1.0:
            t = 1.0
        if t > 192000.0:
            t = 192000.0
        F = t
        self.mRate = F
        self.mA0P2 = -C_6_506086E_08 - C_1_1702376E_09 * F
        self.mA0P1Rate = F * C_1_1827552E_09
        self.mA0Q = F * C_2_3655103E_10 + C_1_3225755E_08
        self.mRateSq = F * F
        self.mNumLin = F * C_1_0602733E_06
        self.mA0P1 = F * C_1_1827552E_09 + C_6_612877E_08
        self.mA2Q = F * C_2_3655103E_10 - C_1_3225755E_08
        self.mA2P2 = C_6_506086E_08 - C_1_1702376E_09 * F
        self.mA2P1 = F * C_1_1827552E_09 - C_6_612877E_08

    def rate_terms(self):
        return [self.mRate, self.mA0P2, self.mA0P1Rate, self.mA0Q, self.mRateSq,
                self.mNumLin, self.mA0P1, self.mA2Q, self.mA2P2, self.mA2P1]

    def reset(self):
        self.mAmount = 0.0
        self.mOneMinusArea = 0.0
        self.mW1 = 0.0
        self.mW2 = 0.0

    def process(self, x, amount, area):
        F = self.mRate
        F2 = self.mRateSq
        # smoothers
        p = self.mAmount * C_0_993 + amount * C_0_007
        q = C_0_993 * self.mOneMinusArea + (1.0 - area) * C_0_007
        # denominator
        a0 = ((((self.mA0P1 + (self.mA0P2 * p)) * p) + (self.mA0Q * q)) + C_7_885035E_07) * F
        a0 = a0 + C_4_408585E_05
        a1 = ((((C_2_3404751E_09 * p) - C_2_3655105E_09) * p) - (C_4_7310206E_10 * q)) * F2
        a1 = a1 + C_8_81717E_05
        a2 = ((((self.mA2P2 * p) + self.mA2P1) * p) + (self.mA2Q * q)) - C_7_885035E_07
        a2 = a2 * F + C_4_408585E_05
        # numerator
        n = (((C_5_1266653E_23 * p) - C_1_5904101E_09) * p) - (C_3_1808203E_10 * q)
        B = n * F2
        b0 = B - self.mNumLin
        b2 = self.mNumLin + B
        m = (C_6_3616407E_10 * q) + ((C_3_1808203E_09 - (C_1_0253331E_22 * p)) * p)
        # recursion
        w = x - ((a1 * self.mW1) + (a2 * self.mW2)) / a0
        # the output denominator, formed a second time
        a0o = ((((self.mA0P2 * p) + self.mA0P1Rate) + C_6_612877E_08) * p)
        a0o = ((a0o + (self.mA0Q * q)) + C_7_885035E_07) * F + C_4_408585E_05
        # linear value
        y = (((b0 * w) + (m * (F2 * self.mW1))) + (b2 * self.mW2)) / a0o
        # state
        self.mAmount = p
        self.mOneMinusArea = q
        self.mW2 = self.mW1
        self.mW1 = w
        # recovery: a non-finite or runaway recursion state starts again from 0
        if not (abs(self.mW1) < STATE_LIMIT and abs(self.mW2) < STATE_LIMIT):
            self.mW1 = 0.0
            self.mW2 = 0.0
        # non-linearity
        o = -y
        o3 = (o * o) * o
        o4 = ((o * o) * o) * o
        return o - ((W_0_001 * math.tanh(o3)) - (W_0_001 * math.tanh(o4)))


class Noise:
    """64-bit linear congruential generator; the C++ test has the same one."""

    def __init__(self, seed):
        self.state = seed & MASK64

    def next(self):
        self.state = (self.state * 6364136223846793005 + 1442695040888963407) & MASK64
        # 53 high bits scaled into [0, 2), then shifted to [-1, 1): both exact.
        return float(self.state >> 11) * 2.0**-52 - 1.0


def inputs(kind, seed, scale, length, spikes=()):
    noise = Noise(seed)
    spiked = dict(spikes)
    for n in range(length):
        if kind == "noise":
            x = noise.next() * scale
            yield spiked.get(n, x)
        elif kind == "impulse":
            yield spiked.get(n, scale if n == 0 else 0.0)
        elif kind == "alternating":
            yield spiked.get(n, scale if n % 2 == 0 else -scale)
        else:
            raise ValueError("unknown input kind " + kind)


def fnv(h, value):
    return ((h ^ outbits(value)) * 0x100000001B3) & MASK64


SWEEP = [(0, 0.952, 0.0), (400, 0.0, 1.0), (800, 0.952, 0.5), (1200, 0.0, 0.0), (1600, 0.5, 1.0),
         (2000, 0.952, 0.2), (2400, 0.05, 0.7)]

# name, rate, input kind, seed, scale, length, record stride, [(start, amount, area)]
CASES = [
    ("settled-48000", 48000.0, "noise", 1, 0.5, 2048, 64, [(0, 0.476, 0.5)]),
    ("fractional-44100.9", 44100.9, "noise", 2, 0.25, 1024, 64, [(0, 0.3, 0.2)]),
    ("clamped-384000", 384000.0, "noise", 3, 0.5, 1024, 64, [(0, 0.952, 0.0)]),
    ("rate-1", 1.0, "noise", 4, 0.5, 512, 64, [(0, 0.5, 0.5)]),
    ("rate-0.5", 0.5, "noise", 5, 0.5, 256, 64, [(0, 0.9, 0.1)]),
    ("rate-nan", float("nan"), "noise", 6, 0.5, 256, 64, [(0, 0.2, 0.7)]),
    ("moving-amount-22050", 22050.0, "noise", 7, 0.5, 1536, 64,
     [(0, 0.952, 0.5), (300, 0.0, 0.5), (700, 0.6, 0.5), (1100, 0.1, 0.5)]),
    ("moving-area-96000", 96000.0, "noise", 8, 0.5, 1536, 64,
     [(0, 0.5, 0.0), (400, 0.5, 1.0), (800, 0.5, 0.3)]),
    ("moving-both-192000", 192000.0, "noise", 9, 0.5, 2048, 64,
     [(0, 0.0, 1.0), (200, 0.952, 0.0), (500, 0.3, 0.9), (900, 0.952, 1.0), (1300, 0.0, 0.0)]),
    ("saturating-48000", 48000.0, "noise", 10, 8.0, 1024, 64, [(0, 0.952, 0.0)]),
    ("huge-8000", 8000.0, "noise", 11, 1000.0, 512, 64, [(0, 0.2, 0.9)]),
    ("impulse-176400", 176400.0, "impulse", 12, 1.0, 1024, 64, [(0, 0.7, 0.6)]),
    ("first-order-nyquist-48000", 48000.0, "alternating", 13, 0.5, 1024, 64, [(0, 0.0, 1.0)]),
    # rates and control paths where the two forms of a0 differ in the last bit
    # (samples 614, 617, 1417, 1653, 2652 and 617, 1654, 2653)
    ("second-a0-4000", 4000.0, "noise", 15, 0.5, 3000, 64, SWEEP),
    ("second-a0-2000", 2000.0, "noise", 16, 0.5, 3000, 64, SWEEP),
    # long enough for the amount smoother to decay into the subnormal range
    ("amount-release-48000", 48000.0, "noise", 14, 0.5, 110000, 8192,
     [(0, 0.5, 0.5), (2000, 0.0, 0.5)]),
]

NAN = float("nan")
INF = float("inf")

# Cases with samples that are not audio, each with its list of (sample, value):
# the sample's own result keeps the formulas' value, the state starts again
# from 0 after it.
SPIKED_CASES = [
    (("non-finite-48000", 48000.0, "noise", 17, 0.5, 2048, 64,
      [(0, 0.476, 0.5), (1000, 0.952, 0.0)]),
     [(3, NAN), (9, INF), (10, -INF), (20, 1e300), (27, -1e300), (500, NAN), (1200, INF),
      (1600, 1e300), (2047, NAN)]),
    (("non-finite-192000", 192000.0, "noise", 18, 0.5, 1024, 64,
      [(0, 0.952, 1.0), (600, 0.0, 0.5)]),
     [(0, INF), (1, NAN), (30, 1e280), (31, 1e279), (700, -INF)]),
    (("non-finite-first-order-44100", 44100.0, "alternating", 19, 0.5, 512, 64,
      [(0, 0.0, 1.0)]),
     [(16, -INF), (200, NAN), (511, 1e300)]),
]


def run_case(out, case, spikes=()):
    name, rate, kind, seed, scale, length, stride, segments = case
    out.append("case %s %s %s %d %s %d %d" % (name, hexbits(rate), kind, seed, hexbits(scale),
                                              length, stride))
    for start, amount, area in segments:
        out.append("segment %d %s %s" % (start, hexbits(amount), hexbits(area)))
    for n, value in spikes:
        out.append("spike %d %s" % (n, hexbits(value)))
    flt = Filter()
    flt.reset()
    flt.calc(rate)
    out.append("calc " + " ".join(hexbits(v) for v in flt.rate_terms()))
    state_hash = 0xCBF29CE484222325
    result_hash = 0xCBF29CE484222325
    seg = 0
    for n, x in enumerate(inputs(kind, seed, scale, length, spikes)):
        while seg + 1 < len(segments) and segments[seg + 1][0] <= n:
            seg += 1
        _, amount, area = segments[seg]
        result = flt.process(x, amount, area)
        state = [flt.mW1, flt.mW2, flt.mAmount, flt.mOneMinusArea]
        for v in state:
            state_hash = fnv(state_hash, v)
        result_hash = fnv(result_hash, result)
        if n < 32 or (n + 1) % stride == 0 or n == length - 1:
            out.append("rec %d %s" % (n, " ".join(outhex(v) for v in state + [result])))
    out.append("hash %016x %016x" % (state_hash, result_hash))
    out.append("end")


def main():
    default = Path(__file__).resolve().parent.parent / "tests" / "dsp" / "exmurv_golden.txt"
    path = Path(sys.argv[1]) if len(sys.argv) > 1 else default
    out = ["# generated by tools/exmurv_reference.py from the filter's formulas; do not edit"]
    for case in CASES:
        run_case(out, case)
    for case, spikes in SPIKED_CASES:
        run_case(out, case, spikes)
    path.write_text("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
