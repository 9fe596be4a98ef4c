#pragma once

// One frame of the enhancer filter, written once over the sample type T: a
// double for EXMURV::Process, TwoLanes (both channels side by side) for
// ProcessPair. Each formula is one IEEE operation at a time in the order
// written, so every T gives each channel the same bits.
//
// The algebra. With p the smoothed amount, q the smoothed (1 - area) and F the
// clamped rate, the section is the bilinear transform s = K (1 - z^-1) / (1 + z^-1),
// K = 2 F, without prewarping, of the prototype
//   H(s) = (B2 s^2 + B1 s) / (A2 s^2 + A1 s + A0),
//   A2 = ((kA2P1 - kA2P2 p) p + kA2Q q) / 4,        B2 = n / 4,
//   A1 = ((kA1P1 - kA1P2 p) p + kA1Q q + kA1) / 2,  B1 = -kB1 / 2,
//   A0 = kA0,                                        n = (kB2P2 p - kB2P1) p - kB2Q q.
// Multiplied through by (1 + z^-1)^2:
//   a0 = A2 K^2 + A1 K + A0,  a1 = 2 A0 - 2 A2 K^2,  a2 = A2 K^2 - A1 K + A0,
//   b0 = B2 K^2 + B1 K,       b1 = -2 B2 K^2,        b2 = B2 K^2 - B1 K.
// K^2 = 4 F^2 and K = 2 F cancel the quarters and halves, so (a0 - kA0) / F
// is a polynomial in p and q whose coefficients are each one product with F
// plus one constant; Calc forms those (RateTerms), and a frame evaluates only
// the polynomials: a0 = ((a0p1 + a0p2 p) p + a0q q + kA1) F + kA0, likewise a2,
// and b0 = n F^2 - kB1 F, b1 = m F^2 with m = -2 n, b2 = n F^2 + kB1 F. The
// recursion is Direct Form II: w = x - (a1 w1 + a2 w2) / a0, y = (b0 w + b1 w1
// + b2 w2) / a0. The prototype has a zero at s = 0 and, for p and q in 0 ... 1,
// A2 >= 0, A1 > 0, A0 > 0: stable at every rate.

#include <cmath>

#include "dsp/EXMURV.h"
#include "dsp/EXMURVConstants.h"

namespace murv::exmurv {

// The coefficient terms that depend on the rate alone (EXMURV::Calc).
template <typename T> struct RateTerms {
  T f;        // F
  T f2;       // F^2
  T a0p2;     // p^2 factor of a0 / F
  T a0p1;     // p factor of a0 / F
  T a0p1Rate; // its rate part, for the second form of a0
  T a0q;      // q factor of a0 / F
  T a2p2;     // the same factors of a2 / F
  T a2p1;
  T a2q;
  T numLin; // kB1 F, the first-order numerator term
};

// What one frame leaves for the next.
template <typename T> struct FrameState {
  T p;  // amount smoother
  T q;  // smoother of (1 - area)
  T w1; // recursion, one frame back
  T w2; // two frames back
};

// Clears both values unless both lie strictly within +-limit (not a number
// never does). TwoLanes has its own, lane by lane.
inline void ClearUnlessWithin(double& a, double& b, double limit) {
  const bool within = (std::fabs(a) < limit) & (std::fabs(b) < limit);
  a = within ? a : 0.0;
  b = within ? b : 0.0;
}

// One frame up to the linear value y: advances the smoothers toward `amount`
// and 1 - `area` and the recursion by `input`, and returns y. A recursion that
// is no longer finite, or has run beyond kStateLimit, starts again from 0 at
// the next frame; this frame's y keeps its value.
template <typename T>
inline T LinearValue(const RateTerms<T>& r, FrameState<T>& s, T input, T amount, T area) {
  const T p = s.p * kPole + amount * kStep;
  const T q = kPole * s.q + (1.0 - area) * kStep;

  const T a0 = ((r.a0p1 + r.a0p2 * p) * p + r.a0q * q + kA1) * r.f + kA0;
  const T a1 = ((kA2P2Twice * p - kA2P1Twice) * p - kA2QTwice * q) * r.f2 + kA0Twice;
  const T a2 = (((r.a2p2 * p + r.a2p1) * p + r.a2q * q) - kA1) * r.f + kA0;

  const T n = (kB2P2 * p - kB2P1) * p - kB2Q * q;
  const T b = n * r.f2;
  const T b0 = b - r.numLin;
  const T b2 = r.numLin + b;
  const T m = kB2QTwice * q + (kB2P1Twice - kB2P2Twice * p) * p;

  const T w = input - (a1 * s.w1 + a2 * s.w2) / a0;

  // a0 formed a second time, in the order the rate terms allow; it can differ
  // from a0 in the last bits and is the one the output is divided by.
  const T a0Out = (((r.a0p2 * p + r.a0p1Rate) + kA1P1) * p + r.a0q * q + kA1) * r.f + kA0;

  // The middle product is m times (F^2 w1), not (m F^2) times w1.
  const T y = (b0 * w + m * (r.f2 * s.w1) + b2 * s.w2) / a0Out;

  s.p = p;
  s.q = q;
  s.w2 = s.w1;
  s.w1 = w;
  ClearUnlessWithin(s.w1, s.w2, kStateLimit);
  return y;
}

// The soft non-linearity of the inverted linear value: about
// o - 0.001 o^3 + 0.001 o^4 for small o = -y, bounded by tanh for large o.
inline double Shape(double y) {
  const double o = -y;
  const double o3 = o * o * o;
  const double o4 = o * o * o * o;
  return o - (kShapeWeight * std::tanh(o3) - kShapeWeight * std::tanh(o4));
}

// The rate terms and the state as EXMURV holds them, read with `field`
// (double EXMURV::* -> T) and written back with `put` (field, T).
template <typename T, typename Field> RateTerms<T> LoadRateTerms(Field field) {
  return {field(&EXMURV::mRate),  field(&EXMURV::mRateSq),   field(&EXMURV::mA0P2),
          field(&EXMURV::mA0P1),  field(&EXMURV::mA0P1Rate), field(&EXMURV::mA0Q),
          field(&EXMURV::mA2P2),  field(&EXMURV::mA2P1),     field(&EXMURV::mA2Q),
          field(&EXMURV::mNumLin)};
}

template <typename T, typename Field> FrameState<T> LoadState(Field field) {
  return {field(&EXMURV::mAmount), field(&EXMURV::mOneMinusArea), field(&EXMURV::mW1),
          field(&EXMURV::mW2)};
}

template <typename T, typename Put> void StoreState(const FrameState<T>& s, Put put) {
  put(&EXMURV::mAmount, s.p);
  put(&EXMURV::mOneMinusArea, s.q);
  put(&EXMURV::mW1, s.w1);
  put(&EXMURV::mW2, s.w2);
}

} // namespace murv::exmurv
