#pragma once

#include <atomic>
#include <cstdint>

#include "IPlugAAX.h"
#include "dsp/EXMURV.h"

// Parameter indices: the order in which the parameters are defined, reported
// to the host and stored.
// Gain factor of a level in dB: exp(dB * kDBToGain). This literal, not
// ln(10) / 20 computed, so both deliverables agree bit for bit.
inline constexpr double kDBToGain = 0.1151292546497;

enum EParams { kAmount = 0, kArea, kMix, kVolume, kBypass, kNumParams };

// The MURV plug-in: two enhancer filters on the framework's AAX plug-in.
class MURV final : public iplug::IPlugAAX {
public:
  explicit MURV(const iplug::InstanceInfo& info);
  ~MURV() override;

  // Turns parameter `paramIdx`'s current value into its cached control value.
  void OnParamChange(int paramIdx) override;
  // Keeps the framework's three-argument hook visible beside the override.
  using iplug::IPlugAAX::OnParamChange;

  // Block processing and reset (MURV_Process.cpp), on the audio thread.
  void ProcessBlock(double** inputs, double** outputs, int nFrames) override;
  void OnReset() override;

  // Cached control values: written by OnParamChange on whichever thread
  // delivers a change, read by the audio thread. Each is one whole value;
  // no order between them is promised, so relaxed access suffices.
  std::atomic<double> mAmountTarget{0.0}; // "Amount" / 10.5
  double mAmountSmoothed = 0.0;           // smoothed drive amount of the current frame
  std::atomic<double> mArea{0.0};         // "Area" / 100
  std::atomic<double> mMix{0.0};          // "Mix" / 100, the wet share
  std::atomic<double> mVolumeGain{0.0};   // gain factor of "Volume" dB
  std::atomic<int32_t> mProcessOn{0};     // 1 effect on, 0 inputs copied ("Bypass")
  static_assert(std::atomic<double>::is_always_lock_free &&
                    std::atomic<int32_t>::is_always_lock_free,
                "the audio thread must read the control values without a lock");

  EXMURV mFilters[2]{}; // left, right
  double mDry[2]{};     // per-frame values of the last processed frame
  double mWet[2]{};
  double mMixed[2]{};
  double mOut[2]{};
  double mAntiDenormal = 0.0; // sign-alternating offset against subnormal numbers
  double mSmootherPole = 0.0; // one-pole smoother of the drive amount
  double mSmootherGain = 0.0;
  double mSmootherState = 0.0;

private:
  // Writes the cached control value of `paramIdx` converted from `value`.
  void StoreControlValue(int paramIdx, double value);
  // Pole of the drive-amount smoother at a sample rate (corner at 200 Hz).
  static double SmootherPoleAt(double sampleRate);
};
