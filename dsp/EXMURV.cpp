#include "dsp/EXMURV.h"

#include <climits>
#include <cmath>

#include "dsp/EXMURVConstants.h"

using namespace murv::exmurv;

namespace {

// Truncation toward zero to a 32-bit integer. A rate outside the int range (or
// not a number) becomes INT_MIN, as the x86-64 conversion does, so it ends at
// the lower clamp; spelling it out keeps the cast defined.
int TruncateRate(double rate) {
  if (!(rate > -2147483649.0 && rate < 2147483648.0)) return INT_MIN;
  return static_cast<int>(rate);
}

} // namespace

void EXMURV::Calc(double sampleRate) {
  double f = TruncateRate(sampleRate);
  if (f < kMinRate) f = kMinRate;
  if (f > kMaxRate) f = kMaxRate;
  mRate = f;

  mA0P2 = -kA1P2 - kA2P2 * f;
  mA0P1Rate = f * kA2P1;
  mA0Q = f * kA2Q + kA1Q;
  mRateSq = f * f;
  mNumLin = f * kB1;
  mA0P1 = f * kA2P1 + kA1P1;
  mA2Q = f * kA2Q - kA1Q;
  mA2P2 = kA1P2 - kA2P2 * f;
  mA2P1 = f * kA2P1 - kA1P1;
}

double EXMURV::Process(double input, double amount, double area) {
  const double f = mRate;
  const double f2 = mRateSq;

  const double p = mAmount * kPole + amount * kStep;
  const double q = kPole * mOneMinusArea + (1.0 - area) * kStep;

  const double a0 = ((mA0P1 + mA0P2 * p) * p + mA0Q * q + kA1) * f + kA0;
  const double a1 = ((kA2P2Twice * p - kA2P1Twice) * p - kA2QTwice * q) * f2 + kA0Twice;
  const double a2 = (((mA2P2 * p + mA2P1) * p + mA2Q * q) - kA1) * f + kA0;

  const double n = (kB2P2 * p - kB2P1) * p - kB2Q * q;
  const double b = n * f2;
  const double b0 = b - mNumLin;
  const double b2 = mNumLin + b;
  // m == -2 n: the middle numerator coefficient is m * F^2.
  const double m = kB2QTwice * q + (kB2P1Twice - kB2P2Twice * p) * p;

  const double w = input - (a1 * mW1 + a2 * mW2) / a0;

  // a0 formed a second time, in the order the rate terms allow; it can differ
  // from a0 in the last bits and is the one the output is divided by.
  const double a0Out = (((mA0P2 * p + mA0P1Rate) + kA1P1) * p + mA0Q * q + kA1) * f + kA0;

  const double y = (b0 * w + m * (f2 * mW1) + b2 * mW2) / a0Out;

  mAmount = p;
  mOneMinusArea = q;
  mW2 = mW1;
  mW1 = w;
  // A state that would not pass is cleared; this sample's result stays as
  // formed. The comparisons are false for not a number too.
  const bool passes = (std::fabs(mW1) < kStateLimit) & (std::fabs(mW2) < kStateLimit);
  mW1 = passes ? mW1 : 0.0;
  mW2 = passes ? mW2 : 0.0;

  // about o - 0.001 o^3 + 0.001 o^4 for small o, bounded by tanh for large o
  const double o = -y;
  const double o3 = o * o * o;
  const double o4 = o * o * o * o;
  return o - (kShapeWeight * std::tanh(o3) - kShapeWeight * std::tanh(o4));
}

void EXMURV::Reset() {
  mAmount = 0.0;
  mOneMinusArea = 0.0;
  mW1 = 0.0;
  mW2 = 0.0;
}
