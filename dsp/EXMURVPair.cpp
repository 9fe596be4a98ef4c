#include "dsp/EXMURVPair.h"

#include <cmath>

#include "dsp/EXMURVConstants.h"
#include "dsp/TwoLanes.h"

using namespace murv::exmurv;

namespace {

// EXMURV::Process, step 9: the non-linearity of the inverted linear value.
inline double Shape(double y) {
  const double o = -y;
  const double o3 = o * o * o;
  const double o4 = o * o * o * o;
  return o - (kShapeWeight * std::tanh(o3) - kShapeWeight * std::tanh(o4));
}

} // namespace

void ProcessPair(EXMURV& first, EXMURV& second, const double* in0, const double* in1,
                 const double* amount, const double* area, double* out0, double* out1, int count) {
  if (count < 1) return;

  // The rate terms, one lane per channel.
  const TwoLanes f(first.mRate, second.mRate);
  const TwoLanes f2(first.mRateSq, second.mRateSq);
  const TwoLanes a0p2(first.mA0P2, second.mA0P2);
  const TwoLanes a0p1Rate(first.mA0P1Rate, second.mA0P1Rate);
  const TwoLanes a0q(first.mA0Q, second.mA0Q);
  const TwoLanes numLin(first.mNumLin, second.mNumLin);
  const TwoLanes a0p1(first.mA0P1, second.mA0P1);
  const TwoLanes a2q(first.mA2Q, second.mA2Q);
  const TwoLanes a2p2(first.mA2P2, second.mA2P2);
  const TwoLanes a2p1(first.mA2P1, second.mA2P1);

  // The state, carried in registers through the run.
  TwoLanes amountState(first.mAmount, second.mAmount);
  TwoLanes areaState(first.mOneMinusArea, second.mOneMinusArea);
  TwoLanes w1(first.mW1, second.mW1);
  TwoLanes w2(first.mW2, second.mW2);

  for (int i = 0; i < count; ++i) {
    // EXMURV::Process up to the state and its clearing, in both lanes, in the
    // same order.
    const TwoLanes p = amountState * kPole + TwoLanes::Both(amount[i] * kStep);
    const TwoLanes q = kPole * areaState + TwoLanes::Both((1.0 - area[i]) * kStep);

    const TwoLanes a0 = ((a0p1 + a0p2 * p) * p + a0q * q + kA1) * f + kA0;
    const TwoLanes a1 = ((kA2P2Twice * p - kA2P1Twice) * p - kA2QTwice * q) * f2 + kA0Twice;
    const TwoLanes a2 = (((a2p2 * p + a2p1) * p + a2q * q) - kA1) * f + kA0;

    const TwoLanes n = (kB2P2 * p - kB2P1) * p - kB2Q * q;
    const TwoLanes b = n * f2;
    const TwoLanes b0 = b - numLin;
    const TwoLanes b2 = numLin + b;
    const TwoLanes m = kB2QTwice * q + (kB2P1Twice - kB2P2Twice * p) * p;

    const TwoLanes w = TwoLanes(in0[i], in1[i]) - (a1 * w1 + a2 * w2) / a0;
    const TwoLanes a0Out = (((a0p2 * p + a0p1Rate) + kA1P1) * p + a0q * q + kA1) * f + kA0;
    const TwoLanes y = (b0 * w + m * (f2 * w1) + b2 * w2) / a0Out;

    amountState = p;
    areaState = q;
    w2 = w1;
    w1 = w;
    ClearUnlessWithin(w1, w2, kStateLimit);
    out0[i] = y.First();
    out1[i] = y.Second();

    // Step 9 for the frame before: its library calls need nothing of this
    // frame, so they overlap this frame's divisions.
    if (i > 0) {
      out0[i - 1] = Shape(out0[i - 1]);
      out1[i - 1] = Shape(out1[i - 1]);
    }
  }
  out0[count - 1] = Shape(out0[count - 1]);
  out1[count - 1] = Shape(out1[count - 1]);

  first.mAmount = amountState.First();
  second.mAmount = amountState.Second();
  first.mOneMinusArea = areaState.First();
  second.mOneMinusArea = areaState.Second();
  first.mW1 = w1.First();
  second.mW1 = w1.Second();
  first.mW2 = w2.First();
  second.mW2 = w2.Second();
}
