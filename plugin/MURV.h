#pragma once

#include <atomic>
#include <cstdint>

#include "IPlugAAX.h"
#include "dsp/EXMURV.h"

// Gain factor of a level in dB: exp(dB * kDBToGain). This literal, not
// ln(10) / 20 computed, so both deliverables agree bit for bit.
inline constexpr double kDBToGain = 0.1151292546497;

// Parameter indices: the order in which the parameters are defined, reported
// to the host and stored.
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

  // The members in their declared order. The cached control values are
  // public: OnParamChange writes them on whichever thread delivers a change
  // and the audio thread reads them. Each is one whole value; no order
  // between them is promised, so relaxed access suffices. Everything else
  // belongs to the audio thread (ProcessBlock and OnReset) alone.
  std::atomic<double> mAmountTarget{0.0}; // "Amount" / 10.5

private:
  double mAmountSmoothed = 0.0; // smoothed drive amount of the current frame

public:
  std::atomic<double> mArea{0.0};       // "Area" / 100
  std::atomic<double> mMix{0.0};        // "Mix" / 100, the wet share
  std::atomic<double> mVolumeGain{0.0}; // gain factor of "Volume" dB
  std::atomic<int32_t> mProcessOn{0};   // 1 effect on, 0 inputs copied ("Bypass")
  static_assert(std::atomic<double>::is_always_lock_free &&
                    std::atomic<int32_t>::is_always_lock_free,
                "the audio thread must read the control values without a lock");

private:
  EXMURV mFilters[2]{}; // left, right
  double mDry[2]{};     // per-frame values of the last processed frame
  double mWet[2]{};
  double mMixed[2]{};
  double mOut[2]{};
  double mAntiDenormal = 0.0; // sign-alternating offset against subnormal numbers
  double mSmootherPole = 0.0; // one-pole smoother of the drive amount
  double mSmootherGain = 0.0;
  double mSmootherState = 0.0;

  // Writes the cached control value of `paramIdx` converted from `value`.
  void StoreControlValue(int paramIdx, double value);
  // Pole of the drive-amount smoother at a sample rate (corner at 200 Hz).
  static double SmootherPoleAt(double sampleRate);

  // A block goes in runs of frames, each through four stages (MURV_Process.cpp).
  struct Run;
  void ProcessRun(Run& run);
  void SmoothControls(Run& run); // the drive smoother and the area
  void ComputeGains(Run& run);   // drive and compensation, driven inputs
  void RunFilters(Run& run);     // both filters side by side
  void MixAndOutput(Run& run);   // offset, dry, wet, mix, volume, output

  // Tests look at and set the audio thread's members through this.
  friend struct MURVProbe;
};
