// Block processing and reset of MURV: the audio thread's side of the shell.
// Nothing here allocates, locks or calls the system; the control values are
// read with relaxed loads, one whole value each.

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "dsp/EXMURVPair.h"
#include "plugin/MURV.h"

namespace {

// Drive into the filter is 24 dB per unit of smoothed amount; the wet signal
// is brought down by 8 dB per unit and by the wet divisor.
constexpr double kDriveDB = 24.0;
constexpr double kCompensationDB = -8.0;
constexpr double kWetDivisor = 1.3;
// The drive smoother is a one-pole low-pass with its corner at 1 / 0.005 Hz.
constexpr double kMinusTwoPi = -6.283185307179586;
constexpr double kSmootherTime = 0.005;

constexpr uint64_t kExponentMask = 0x7FF0000000000000ull;

// Zero and subnormal numbers have an all-zero exponent field; they become +0
// so that the smoother never lingers in the slow subnormal range.
inline double FlushTiny(double x) {
  return (std::bit_cast<uint64_t>(x) & kExponentMask) == 0 ? 0.0 : x;
}

// The frames of a block go in runs of up to kRunFrames. Each run takes its
// frames through the steps in stages: the smoother and the control reads,
// the two exponentials, both filters side by side (ProcessPair), and the mix
// and output. Every value is formed by the same operations in the same order
// as frame by frame, so the output is the same to the bit; the stages only
// let independent work of neighbouring frames overlap. Each control value is
// still read once per frame.
constexpr int kRunFrames = 64;

void ProcessRun(MURV& plug, const double* in0, const double* in1, double* out0, double* out1,
                int count) {
  // What the filters read is zeroed first, which costs little and keeps the
  // compiler from suspecting a read of unset values.
  double amount[kRunFrames] = {}; // s of each frame
  double area[kRunFrames] = {};
  double driven0[kRunFrames] = {};
  double driven1[kRunFrames] = {};
  double drive[kRunFrames];        // G
  double compensation[kRunFrames]; // E
  double filtered0[kRunFrames];
  double filtered1[kRunFrames];

  // Smoother (frame step 2) and the area the filters take.
  const double gain = plug.mSmootherGain;
  const double pole = plug.mSmootherPole;
  double smoothed = plug.mSmootherState;
  for (int i = 0; i < count; ++i) {
    const double target = plug.mAmountTarget.load(std::memory_order_relaxed);
    smoothed = FlushTiny(target * gain + smoothed * pole);
    amount[i] = smoothed;
    area[i] = plug.mArea.load(std::memory_order_relaxed);
  }
  plug.mSmootherState = smoothed;
  plug.mAmountSmoothed = smoothed;

  // Drive and compensation gains (steps 4 and 5) and the driven inputs.
  for (int i = 0; i < count; ++i) {
    const double s = amount[i];
    drive[i] = std::exp((s * kDriveDB) * kDBToGain);
    compensation[i] = std::exp((s * kCompensationDB) * kDBToGain);
    driven0[i] = drive[i] * in0[i];
    driven1[i] = drive[i] * in1[i];
  }

  // Both filters (steps 5 and 6).
  ProcessPair(plug.mFilters[0], plug.mFilters[1], driven0, driven1, amount, area, filtered0,
              filtered1, count);

  // Offset, dry, wet, mix, volume and output (steps 1, 3 and 5 to 9), with
  // the per-frame members holding each frame's values.
  double d = plug.mAntiDenormal;
  for (int i = 0; i < count; ++i) {
    const double x0 = in0[i];
    const double x1 = in1[i];
    const double dry0 = x0 - d;
    const double dry1 = x1 - d;
    d = -d;
    const double g = drive[i];
    const double e = compensation[i];
    const double wet0 = ((e * filtered0[i]) / kWetDivisor) / g;
    const double wet1 = ((e * filtered1[i]) / kWetDivisor) / g;

    const double mix = plug.mMix.load(std::memory_order_relaxed);
    const double mixed0 = mix * wet0 + (1.0 - mix) * dry0;
    const double mixed1 = mix * wet1 + (1.0 - mix) * dry1;

    const double volume = plug.mVolumeGain.load(std::memory_order_relaxed);
    const double level0 = volume * mixed0;
    const double level1 = volume * mixed1;

    if (plug.mProcessOn.load(std::memory_order_relaxed) == 1) {
      // The offset after the flip: each output is mOut + d.
      out0[i] = level0 - d;
      out1[i] = level1 - d;
    } else {
      out0[i] = x0;
      out1[i] = x1;
    }
    plug.mDry[0] = dry0;
    plug.mDry[1] = dry1;
    plug.mWet[0] = wet0;
    plug.mWet[1] = wet1;
    plug.mMixed[0] = mixed0;
    plug.mMixed[1] = mixed1;
    plug.mOut[0] = level0;
    plug.mOut[1] = level1;
  }
  plug.mAntiDenormal = d;
}

} // namespace

void MURV::ProcessBlock(double** inputs, double** outputs, int nFrames) {
  const double sampleRate = GetSampleRate();
  mFilters[0].Calc(sampleRate);
  mFilters[1].Calc(sampleRate);

  for (int start = 0; start < nFrames; start += kRunFrames)
    ProcessRun(*this, inputs[0] + start, inputs[1] + start, outputs[0] + start, outputs[1] + start,
               std::min(kRunFrames, nFrames - start));
}

void MURV::OnReset() {
  mFilters[0].Reset();
  mFilters[1].Reset();
  mSmootherState = mAmountTarget.load(std::memory_order_relaxed);
  const double pole = SmootherPoleAt(GetSampleRate());
  mSmootherPole = pole;
  mSmootherGain = 1.0 - pole;
}

double MURV::SmootherPoleAt(double sampleRate) {
  // The product fs * 0.005 first, then the division.
  return std::exp(kMinusTwoPi / (sampleRate * kSmootherTime));
}
