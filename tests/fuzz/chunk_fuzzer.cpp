// libFuzzer target: arbitrary chunk records handed to a MURV instance's
// SetChunk and CompareActiveChunk, the way a host hands back what it stored.
//
// Input layout: one flag byte, the record's size field (4 bytes, little-endian),
// then the record's data. Flags: bit 0 a foreign chunk identifier, bit 1 the
// host's automation disconnected, bit 2 no initialisation before the restore.
// The size field is kept within the data that follows (a host never announces
// more than it holds); negative sizes pass unchanged.
//
// After every input: each parameter finite and in its range, each control value
// finite, the instance's own chunk comparing equal to itself, and the host's
// answers to the restore keeping all of that.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "host/ChunkBuffer.h"
#include "host/HostAutomation.h"
#include "host/HostController.h"
#include "plugin/MURV.h"

namespace {

constexpr AAX_CTypeID kChunkID = AAX_FourCC("MUR1");

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "chunk fuzzer: %s\n", what);
  std::abort();
}

void Check(bool condition, const char* what) {
  if (!condition) Fail(what);
}

void CheckInstance(const MURV& plug) {
  for (int i = 0; i < plug.NParams(); ++i) {
    const iplug::IParam* param = plug.GetParam(i);
    const double value = param->Value();
    Check(std::isfinite(value), "a parameter value is not finite");
    Check(value >= param->GetMin() && value <= param->GetMax(), "a parameter left its range");
  }
  const double bypass = plug.GetParam(kBypass)->Value();
  Check(bypass == 0.0 || bypass == 1.0, "Bypass is not 0 or 1");
  Check(std::isfinite(plug.mAmountTarget.load()) && std::isfinite(plug.mArea.load()) &&
            std::isfinite(plug.mMix.load()) && std::isfinite(plug.mVolumeGain.load()),
        "a control value is not finite");
  Check(plug.mProcessOn.load() == static_cast<int32_t>(bypass),
        "the switch does not follow Bypass");
}

// The instance's own chunk must compare equal to the instance.
void CheckOwnChunk(MURV& plug) {
  uint32_t size = 0;
  Check(plug.GetChunkSize(kChunkID, &size) == AAX_SUCCESS, "GetChunkSize failed");
  Check(size == 8u * static_cast<uint32_t>(plug.NParams()), "the chunk size changed");
  murvhost::ChunkBuffer own(size);
  own.Get()->fSize = static_cast<int32_t>(size);
  own.Get()->fChunkID = kChunkID;
  Check(plug.GetChunk(kChunkID, own.Get()) == AAX_SUCCESS, "GetChunk failed");
  AAX_CBoolean equal = 0;
  Check(plug.CompareActiveChunk(own.Get(), &equal) == AAX_SUCCESS && equal == 1,
        "the instance's own chunk compares different");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t length) {
  if (length < 5) return 0;
  const uint8_t flags = bytes[0];
  int32_t sizeField = 0;
  std::memcpy(&sizeField, bytes + 1, sizeof sizeField);
  const std::vector<char> data(bytes + 5, bytes + length);
  if (sizeField > 0 && static_cast<size_t>(sizeField) > data.size())
    sizeField = static_cast<int32_t>(data.size());
  const AAX_CTypeID id = (flags & 1) ? AAX_FourCC("prms") : kChunkID;

  murvhost::HostController controller("com.zentrove.murv", 48000.0f, AAX_eStemFormat_Stereo,
                                      AAX_eStemFormat_Stereo);
  murvhost::HostAutomation automation;
  automation.SetConnectedByDefault((flags & 2) == 0);
  std::unique_ptr<MURV> plug(static_cast<MURV*>(iplug::MakePlug(iplug::InstanceInfo{})));
  const bool initialise = (flags & 4) == 0;
  if (initialise) Check(plug->Initialize(&controller, &automation) == AAX_SUCCESS, "init failed");

  murvhost::ChunkBuffer record = murvhost::ChunkBuffer::WithData(id, data);
  record.Get()->fSize = sizeField;

  const AAX_Result restored = plug->SetChunk(id, record.Get());
  Check(restored == (id == kChunkID ? AAX_SUCCESS : AAX_ERROR_INVALID_CHUNK_ID),
        "SetChunk gave an unexpected result");
  CheckInstance(*plug);

  AAX_CBoolean equal = 2;
  Check(plug->CompareActiveChunk(record.Get(), &equal) == AAX_SUCCESS, "compare failed");
  Check(equal == 0 || equal == 1, "compare flag is not 0 or 1");
  if (id != kChunkID) Check(equal == 1, "a foreign chunk compares different");
  CheckOwnChunk(*plug);

  // The host answers the restore's requests with updates of its own.
  for (const auto& [parameterID, value] : automation.TakePendingRequests())
    Check(plug->UpdateParameterNormalizedValue(parameterID.c_str(), value,
                                               AAX_eUpdateSource_Parameter) == AAX_SUCCESS,
          "the host's answer was refused");
  CheckInstance(*plug);
  CheckOwnChunk(*plug);

  if (initialise) plug->Uninitialize();
  return 0;
}
