#include "dsp/EXMURV.h"

#include <climits>

#include "dsp/EXMURVConstants.h"
#include "dsp/EXMURVFrame.h"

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
  const auto field = [this](double EXMURV::*member) { return this->*member; };
  FrameState<double> state = LoadState<double>(field);
  const double y = LinearValue(LoadRateTerms<double>(field), state, input, amount, area);
  StoreState(state, [this](double EXMURV::*member, double value) { this->*member = value; });
  return Shape(y);
}

void EXMURV::Reset() {
  mAmount = 0.0;
  mOneMinusArea = 0.0;
  mW1 = 0.0;
  mW2 = 0.0;
}
