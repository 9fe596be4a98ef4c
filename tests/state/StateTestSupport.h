#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AAX_SPlugInChunk.h"
#include "host/ChunkBuffer.h"
#include "host/HostAutomation.h"
#include "host/HostController.h"
#include "plugin/MURV.h"

// Helpers for the stored-state tests: chunk data built byte by byte, host
// records, and a MURV instance with the host's controller and automation.

namespace statetest {

constexpr AAX_CTypeID kChunkID = AAX_FourCC("MUR1");

using Values = std::array<double, kNumParams>;

// Each value as the 8 bytes of its IEEE 754 double, least significant byte
// first, then `extraBytes` bytes of 0x7F. Built by shifting, so that the
// expected layout does not depend on the code under test.
inline std::vector<char> LittleEndianBytes(const std::vector<double>& values, int extraBytes = 0) {
  std::vector<char> bytes;
  for (double value : values) {
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    for (int b = 0; b < 8; ++b)
      bytes.push_back(static_cast<char>((bits >> (8 * b)) & 0xFF));
  }
  bytes.insert(bytes.end(), static_cast<size_t>(extraBytes), static_cast<char>(0x7F));
  return bytes;
}

// A host record holding `data`, with its size and chunk identifier set.
inline murvhost::ChunkBuffer Record(const std::vector<char>& data, AAX_CTypeID id = kChunkID) {
  return murvhost::ChunkBuffer::WithData(id, data);
}

inline Values ParamValues(const iplug::IPluginBase& plug) {
  Values values{};
  for (int i = 0; i < kNumParams; ++i)
    values[static_cast<size_t>(i)] = plug.GetParam(i)->Value();
  return values;
}

// Moves the parameters without telling anyone, so that a restore that skips a
// parameter's change call leaves a stale control value behind.
inline void SetQuietly(iplug::IPluginBase& plug, const Values& values) {
  for (int i = 0; i < kNumParams; ++i)
    plug.GetParam(i)->Set(values[static_cast<size_t>(i)]);
}

struct ControlValues {
  double amountTarget;
  double area;
  double mix;
  double volumeGain;
  int32_t processOn;
  bool operator==(const ControlValues&) const = default;
};

inline ControlValues Controls(const MURV& plug) {
  return {plug.mAmountTarget.load(), plug.mArea.load(), plug.mMix.load(), plug.mVolumeGain.load(),
          plug.mProcessOn.load()};
}

inline int32_t ChangeCount(const AAX_IEffectParameters& effect) {
  int32_t count = -1;
  effect.GetNumberOfChanges(&count);
  return count;
}

// The host's automation, writing every request into a log shared with the
// plug-in under test, so that the order across both shows.
class LoggingAutomation : public murvhost::HostAutomation {
public:
  explicit LoggingAutomation(std::vector<std::string>* log) : mLog(log) {}
  AAX_Result PostTouchRequest(AAX_CParamID id) override {
    mLog->push_back(std::string("touch ") + id);
    return HostAutomation::PostTouchRequest(id);
  }
  AAX_Result PostSetValueRequest(AAX_CParamID id, double value) override {
    mLog->push_back(std::string("set ") + id + " " + std::to_string(value));
    return HostAutomation::PostSetValueRequest(id, value);
  }
  AAX_Result PostReleaseRequest(AAX_CParamID id) override {
    mLog->push_back(std::string("release ") + id);
    return HostAutomation::PostReleaseRequest(id);
  }

private:
  std::vector<std::string>* mLog;
};

// A MURV instance made the way the host makes one, with the host's controller
// and automation at hand. Initialize() runs the host's initialisation.
struct HostedMURV {
  HostedMURV() : plug(static_cast<MURV*>(iplug::MakePlug(iplug::InstanceInfo{}))) {}
  ~HostedMURV() {
    if (initialized) plug->Uninitialize();
  }
  void Initialize() {
    ASSERT_EQ(plug->Initialize(&controller, &automation), AAX_SUCCESS);
    initialized = true;
    automation.ClearEvents();
  }
  AAX_Result SetChunk(const std::vector<char>& data, AAX_CTypeID id = kChunkID) {
    const murvhost::ChunkBuffer record = Record(data, id);
    return plug->SetChunk(id, record.Get());
  }
  bool Compare(const std::vector<char>& data, AAX_CTypeID id = kChunkID) {
    const murvhost::ChunkBuffer record = Record(data, id);
    AAX_CBoolean equal = 7;
    EXPECT_EQ(plug->CompareActiveChunk(record.Get(), &equal), AAX_SUCCESS);
    EXPECT_TRUE(equal == 0 || equal == 1);
    return equal == 1;
  }

  murvhost::HostController controller{"com.zentrove.murv", 48000.0f, AAX_eStemFormat_Stereo,
                                      AAX_eStemFormat_Stereo};
  murvhost::HostAutomation automation;
  std::unique_ptr<MURV> plug;
  bool initialized = false;
};

} // namespace statetest
