#pragma once

// Model constants of the enhancer. Each is a single-precision number widened to
// double: the float literal is the value, so 0.993f stands for
// 0.9929999709129333, not for the double nearest to 0.993. The "twice" pairs
// are exact doubles of each other, which keeps the coefficient formulas an
// exact bilinear transform.
namespace murv::exmurv {

constexpr double kPole = 0.993f;
constexpr double kStep = 0.007f;

// The prototype's coefficients (the algebra is in EXMURVFrame.h):
// A2 = ((kA2P1 - kA2P2 p) p + kA2Q q) / 4, A1 = ((kA1P1 - kA1P2 p) p + kA1Q q + kA1) / 2,
// A0 = kA0, B2 = ((kB2P2 p - kB2P1) p - kB2Q q) / 4, B1 = -kB1 / 2.
constexpr double kA2P2 = 1.1702376e-09f;
constexpr double kA1P2 = 6.506086e-08f;
constexpr double kA2P1 = 1.1827552e-09f;
constexpr double kA1P1 = 6.612877e-08f;
constexpr double kA2Q = 2.3655103e-10f;
constexpr double kA1Q = 1.3225755e-08f;
constexpr double kB1 = 1.0602733e-06f;
constexpr double kA1 = 7.885035e-07f;
constexpr double kA0 = 4.408585e-05f;

constexpr double kA0Twice = 8.81717e-05f;
constexpr double kA2P2Twice = 2.3404751e-09f;
constexpr double kA2P1Twice = 2.3655105e-09f;
constexpr double kA2QTwice = 4.7310206e-10f;

constexpr double kB2P2 = 5.1266653e-23f;
constexpr double kB2P1 = 1.5904101e-09f;
constexpr double kB2Q = 3.1808203e-10f;
constexpr double kB2P2Twice = 1.0253331e-22f;
constexpr double kB2P1Twice = 3.1808203e-09f;
constexpr double kB2QTwice = 6.3616407e-10f;

// The non-linearity's weights are the double nearest to 0.001.
constexpr double kShapeWeight = 0.001;

// The recursion starts again from 0 once either delayed value is not finite or
// not below this after a sample. Only input far beyond any audio level gets
// there (not a number, infinity, 1e300 from a 64-bit file), and such a state
// would never pass: not a number stays for good, and from about 1e297 on the
// output's product F^2 * w1 overflows for thousands of samples. Below the limit
// the next sample's arithmetic stays finite at every rate.
constexpr double kStateLimit = 1e280;

constexpr double kMinRate = 1.0;
constexpr double kMaxRate = 192000.0;

} // namespace murv::exmurv
