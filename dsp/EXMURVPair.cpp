#include "dsp/EXMURVPair.h"

#include "dsp/EXMURVFrame.h"
#include "dsp/TwoLanes.h"

using namespace murv::exmurv;

void ProcessPair(EXMURV& first, EXMURV& second, const double* in0, const double* in1,
                 const double* amount, const double* area, double* out0, double* out1, int count) {
  if (count < 1) return;

  // Rate terms and state, one lane per channel, in registers through the run.
  const auto field = [&](double EXMURV::*member) {
    return TwoLanes(first.*member, second.*member);
  };
  const RateTerms<TwoLanes> rates = LoadRateTerms<TwoLanes>(field);
  FrameState<TwoLanes> state = LoadState<TwoLanes>(field);

  for (int i = 0; i < count; ++i) {
    const TwoLanes y = LinearValue(rates, state, TwoLanes(in0[i], in1[i]),
                                   TwoLanes::Both(amount[i]), TwoLanes::Both(area[i]));
    out0[i] = y.First();
    out1[i] = y.Second();
    // The non-linearity of the frame before: its library calls need nothing of
    // this frame, so they overlap this frame's divisions.
    if (i > 0) {
      out0[i - 1] = Shape(out0[i - 1]);
      out1[i - 1] = Shape(out1[i - 1]);
    }
  }
  out0[count - 1] = Shape(out0[count - 1]);
  out1[count - 1] = Shape(out1[count - 1]);

  StoreState(state, [&](double EXMURV::*member, TwoLanes value) {
    first.*member = value.First();
    second.*member = value.Second();
  });
}
