#pragma once

#include "dsp/EXMURV.h"

// Both channels' filters over a run of frames, for the owner's block loop.
// For i = 0 ... count - 1 in order it gives, bit for bit, what
//   out0[i] = first.Process(in0[i], amount[i], area[i]);
//   out1[i] = second.Process(in1[i], amount[i], area[i]);
// give, and leaves both objects as those calls leave them. It is faster: the
// two channels share each arithmetic instruction, and the non-linearity of
// one frame is worked out while the recursion of the next one runs.
// An output array may be its channel's input array.
void ProcessPair(EXMURV& first, EXMURV& second, const double* in0, const double* in1,
                 const double* amount, const double* area, double* out0, double* out1, int count);
