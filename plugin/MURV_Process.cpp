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

// The frames of a block go in runs of up to kRunFrames.
constexpr int kRunFrames = 64;

} // namespace

// One run of frames on its way through the stages: the host's samples, and
// what each stage leaves for the next, frame by frame.
struct MURV::Run {
  Run(const double* input0, const double* input1, double* output0, double* output1, int frames)
      : in0(input0), in1(input1), out0(output0), out1(output1), count(frames) {}

  const double* in0;
  const double* in1;
  double* out0;
  double* out1;
  int count;
  // What the filters read is zeroed first, which costs little and keeps the
  // compiler from suspecting a read of unset values.
  double amount[kRunFrames] = {}; // s: the smoothed drive amount
  double area[kRunFrames] = {};
  double driven0[kRunFrames] = {}; // G times the input
  double driven1[kRunFrames] = {};
  double drive[kRunFrames];        // G
  double compensation[kRunFrames]; // E
  double filtered0[kRunFrames];
  double filtered1[kRunFrames];
};

void MURV::ProcessBlock(double** inputs, double** outputs, int nFrames) {
  const double sampleRate = GetSampleRate();
  mFilters[0].Calc(sampleRate);
  mFilters[1].Calc(sampleRate);

  for (int start = 0; start < nFrames; start += kRunFrames) {
    Run run(inputs[0] + start, inputs[1] + start, outputs[0] + start, outputs[1] + start,
            std::min(kRunFrames, nFrames - start));
    ProcessRun(run);
  }
}

// A run takes its frames through the frame's steps in four stages. Every value
// is formed by the same operations in the same order as frame by frame, so the
// output is the same to the bit; the stages only let independent work of
// neighbouring frames overlap. Each control value is still read once per frame.
void MURV::ProcessRun(Run& run) {
  SmoothControls(run);
  ComputeGains(run);
  RunFilters(run);
  MixAndOutput(run);
}

// The drive smoother, and the area the filters take.
void MURV::SmoothControls(Run& run) {
  const double gain = mSmootherGain;
  const double pole = mSmootherPole;
  double smoothed = mSmootherState;
  for (int i = 0; i < run.count; ++i) {
    const double target = mAmountTarget.load(std::memory_order_relaxed);
    smoothed = FlushTiny(target * gain + smoothed * pole);
    run.amount[i] = smoothed;
    run.area[i] = mArea.load(std::memory_order_relaxed);
  }
  mSmootherState = smoothed;
  mAmountSmoothed = smoothed;
}

// The drive gain G and its compensation E of each frame, and the driven inputs.
void MURV::ComputeGains(Run& run) {
  for (int i = 0; i < run.count; ++i) {
    const double s = run.amount[i];
    run.drive[i] = std::exp((s * kDriveDB) * kDBToGain);
    run.compensation[i] = std::exp((s * kCompensationDB) * kDBToGain);
    run.driven0[i] = run.drive[i] * run.in0[i];
    run.driven1[i] = run.drive[i] * run.in1[i];
  }
}

// Both channels' filters, side by side.
void MURV::RunFilters(Run& run) {
  ProcessPair(mFilters[0], mFilters[1], run.driven0, run.driven1, run.amount, run.area,
              run.filtered0, run.filtered1, run.count);
}

// The anti-denormal offset, dry, wet, mix, volume and output, with the
// per-frame members holding each frame's values.
void MURV::MixAndOutput(Run& run) {
  double d = mAntiDenormal;
  for (int i = 0; i < run.count; ++i) {
    const double x0 = run.in0[i];
    const double x1 = run.in1[i];
    const double dry0 = x0 - d;
    const double dry1 = x1 - d;
    d = -d;
    const double g = run.drive[i];
    const double e = run.compensation[i];
    const double wet0 = ((e * run.filtered0[i]) / kWetDivisor) / g;
    const double wet1 = ((e * run.filtered1[i]) / kWetDivisor) / g;

    const double mix = mMix.load(std::memory_order_relaxed);
    const double mixed0 = mix * wet0 + (1.0 - mix) * dry0;
    const double mixed1 = mix * wet1 + (1.0 - mix) * dry1;

    const double volume = mVolumeGain.load(std::memory_order_relaxed);
    const double level0 = volume * mixed0;
    const double level1 = volume * mixed1;

    if (mProcessOn.load(std::memory_order_relaxed) == 1) {
      // The offset after the flip: each output is mOut + d.
      run.out0[i] = level0 - d;
      run.out1[i] = level1 - d;
    } else {
      run.out0[i] = x0;
      run.out1[i] = x1;
    }
    mDry[0] = dry0;
    mDry[1] = dry1;
    mWet[0] = wet0;
    mWet[1] = wet1;
    mMixed[0] = mixed0;
    mMixed[1] = mixed1;
    mOut[0] = level0;
    mOut[1] = level1;
  }
  mAntiDenormal = d;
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
