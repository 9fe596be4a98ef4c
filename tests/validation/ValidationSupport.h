#pragma once

// What the validation program shares: the seed, the flavours' deliverables,
// instances and raw effect objects driven through the host library, audio
// buffers and the checks every rendered sample must pass.

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/HostAutomation.h"
#include "host/HostController.h"
#include "host/Instance.h"
#include "host/PluginModule.h"
#include "host/RenderContext.h"

namespace murvvalid {

using murvhost::Flavour;

// ---- seed ----

// The run's seed: MURV_VALIDATION_SEED when set (to replay a run), otherwise
// a fresh one. The program prints it before the first test.
uint64_t Seed();

// A random stream of its own for each user, derived from the run's seed and
// a name, so that one test's draws do not depend on which tests ran before.
class Random {
public:
  explicit Random(const std::string& stream);

  double Uniform(double low, double high);
  int Int(int low, int high); // low ... high, both included
  bool Chance(double probability);
  uint8_t Byte() { return static_cast<uint8_t>(Int(0, 255)); }
  // White noise at full scale: uniform in [-1, 1).
  float Noise();
  std::mt19937_64& Engine() { return mEngine; }

private:
  std::mt19937_64 mEngine;
};

// ---- deliverables and instances ----

std::string DeliverablePath(Flavour flavour);
// The loaded and registered deliverable of a flavour, shared by every user
// that holds it at the same time (a deliverable is opened once at a time).
std::shared_ptr<murvhost::PluginModule> Module(Flavour flavour);
std::string FlavourLabel(const testing::TestParamInfo<Flavour>& info);

// Host identifiers of the five parameters and of the host's bypass.
inline constexpr const char* kAmountID = "1";
inline constexpr const char* kAreaID = "2";
inline constexpr const char* kMixID = "3";
inline constexpr const char* kVolumeID = "4";
inline constexpr const char* kBypassID = "5";
inline constexpr const char* kMasterBypassID = "";
inline constexpr const char* kParameterIDs[] = {kAmountID, kAreaID, kMixID, kVolumeID, kBypassID};

// A fresh, initialised instance of the mono (1) or stereo (2) component.
std::unique_ptr<murvhost::Instance> MakeInstance(Flavour flavour, int channels,
                                                 float sampleRate = 48000.0f);

// An effect object driven step by step, the way a host may (or should not):
// made through the creation function and given its render context at once,
// initialised only when asked, released when this goes.
class RawEffect {
public:
  RawEffect(std::shared_ptr<murvhost::PluginModule> module, int channels);
  ~RawEffect();
  RawEffect(const RawEffect&) = delete;
  RawEffect& operator=(const RawEffect&) = delete;

  // Initialize with a controller at this rate (and the host's automation).
  AAX_Result Initialize(float sampleRate);
  AAX_Result Uninitialize();
  void Render(const float* const* inputs, float* const* outputs, int32_t frames);
  AAX_IEffectParameters& Effect() { return *mEffect; }

private:
  std::shared_ptr<murvhost::PluginModule> mModule;
  murvhost::ComponentRecord mComponent;
  std::string mEffectID;
  AAX_IEffectParameters* mEffect = nullptr;
  std::vector<std::unique_ptr<murvhost::HostController>> mControllers;
  murvhost::HostAutomation mAutomation;
  std::unique_ptr<murvhost::RenderContext> mContext;
};

// ---- audio ----

// Host buffers: `channels` inputs and outputs of `frames` samples.
class Audio {
public:
  Audio(int channels, int frames);

  int Channels() const { return static_cast<int>(mIn.size()); }
  int Frames() const { return mFrames; }
  std::vector<float>& In(int channel) { return mIn[static_cast<size_t>(channel)]; }
  std::vector<float>& Out(int channel) { return mOut[static_cast<size_t>(channel)]; }
  // The channel pointers from `offset` on.
  const float* const* InAt(int offset);
  float* const* OutAt(int offset);

  void FillNoise(Random& random);
  void FillSilence();
  void FillOutput(float value);

private:
  int mFrames;
  std::vector<std::vector<float>> mIn;
  std::vector<std::vector<float>> mOut;
  std::vector<const float*> mInPointers;
  std::vector<float*> mOutPointers;
};

// Renders `frames` frames of `audio` from `offset` on in calls of `block`
// frames (the last one shorter).
void RenderInBlocks(murvhost::Instance& instance, Audio& audio, int offset, int frames, int block);

// ---- checks ----

// The index of the first sample that is not finite or is subnormal; -1 when
// every sample is a finite normal number or zero.
long FirstBadSample(const float* samples, long count);
// Fails the test (with `where`) unless every output sample of the first
// `frames` passes FirstBadSample.
::testing::AssertionResult OutputsFinite(Audio& audio, int frames);
// Bit-for-bit equality of two sample runs; names the first difference.
::testing::AssertionResult SameBits(const float* expected, const float* actual, long count);
// The output of silent input with the effect on, "Amount" 0, "Mix" 100 %,
// "Volume" 0 dB: frame k after creation gives +1e-15 for even k and -1e-15
// for odd k, narrowed to float.
float SilentOutput(long frameSinceCreation);

} // namespace murvvalid
