// Block processing and reset of MURV: the audio thread's side of the shell.
// Nothing here allocates, locks or calls the system; the control values are
// read with relaxed loads, one whole value each.

#include <bit>
#include <cmath>
#include <cstdint>

#include "plugin/MURV.h"

namespace {

// Gain factor of a level in dB: exp(dB * kDBToGain). This literal, not
// ln(10) / 20 computed, so both deliverables agree bit for bit.
constexpr double kDBToGain = 0.1151292546497;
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

} // namespace

void MURV::ProcessBlock(double** inputs, double** outputs, int nFrames) {
  const double sampleRate = GetSampleRate();
  mFilters[0].Calc(sampleRate);
  mFilters[1].Calc(sampleRate);
  if (nFrames < 1) return;

  const double* in0 = inputs[0];
  const double* in1 = inputs[1];
  double* out0 = outputs[0];
  double* out1 = outputs[1];

  for (int n = 0; n < nFrames; ++n) {
    const double d = mAntiDenormal;
    mAntiDenormal = -d;

    const double target = mAmountTarget.load(std::memory_order_relaxed);
    const double s = FlushTiny(target * mSmootherGain + mSmootherState * mSmootherPole);
    mSmootherState = s;
    mAmountSmoothed = s;

    const double x0 = in0[n];
    const double x1 = in1[n];
    mDry[0] = x0 - d;
    mDry[1] = x1 - d;

    const double area = mArea.load(std::memory_order_relaxed);
    const double drive = std::exp((s * kDriveDB) * kDBToGain);
    const double y0 = mFilters[0].Process(drive * x0, s, area);
    const double compensation = std::exp((s * kCompensationDB) * kDBToGain);
    mWet[0] = ((compensation * y0) / kWetDivisor) / drive;
    const double y1 = mFilters[1].Process(drive * x1, s, area);
    mWet[1] = ((compensation * y1) / kWetDivisor) / drive;

    const double mix = mMix.load(std::memory_order_relaxed);
    mMixed[0] = mix * mWet[0] + (1.0 - mix) * mDry[0];
    mMixed[1] = mix * mWet[1] + (1.0 - mix) * mDry[1];

    const double volume = mVolumeGain.load(std::memory_order_relaxed);
    mOut[0] = volume * mMixed[0];
    mOut[1] = volume * mMixed[1];

    if (mProcessOn.load(std::memory_order_relaxed) == 1) {
      // The offset after the flip: each output is mOut + d.
      out0[n] = mOut[0] - mAntiDenormal;
      out1[n] = mOut[1] - mAntiDenormal;
    } else {
      out0[n] = x0;
      out1[n] = x1;
    }
  }
}

void MURV::OnReset() {
  mFilters[0].Reset();
  mFilters[1].Reset();
  mSmootherState = mAmountTarget.load(std::memory_order_relaxed);
  const double pole = std::exp(kMinusTwoPi / (GetSampleRate() * kSmootherTime));
  mSmootherPole = pole;
  mSmootherGain = 1.0 - pole;
}
