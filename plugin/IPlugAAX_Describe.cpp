// The host description: what the AAX host learns about the effect when it
// registers the plug-in. Every value comes from plugin/config.h.

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "AAX_CEffectGUI_IPLUG.h"
#include "AAX_CHostServices.h"
#include "AAX_CIPlugParameters.h"
#include "AAX_Errors.h"
#include "AAX_Exports.h"
#include "AAX_ICollection.h"
#include "AAX_IEffectDescriptor.h"
#include "IPlugAAX.h"
#include "IPlugProcessor.h"
#include "plugin/IPlugAAX_Describe.h"
#include "plugin/config.h"

namespace {

using iplug::AAX_SIPlugSetupInfo;
using iplug::IOConfig;

// Line numbers that the assertion reports carry: after a side-chain
// component, after a plain component, and for the effect as a whole.
constexpr int32_t kSideChainComponentLine = 198;
constexpr int32_t kComponentLine = 236;
constexpr int32_t kEffectLine = 251;

// The code table holds a native code per configuration, then an AudioSuite
// code per configuration.
constexpr size_t kNumCodedConfigs = std::size(murvconfig::kAAXCodes) / 2;

constexpr size_t CountConfigs(const char* channelIO) {
  size_t count = *channelIO ? 1 : 0;
  for (; *channelIO; ++channelIO)
    if (*channelIO == ' ') ++count;
  return count;
}
static_assert(CountConfigs(murvconfig::kChannelIO) <= kNumCodedConfigs,
              "every channel configuration needs its native and AudioSuite codes");

void ReportFailure(int32_t line) {
  AAX_CHostServices::HandleAssertFailure(__FILE__, line, "err == AAX_SUCCESS", 1);
}

// Sets what one configuration's component declares; the rest keeps the
// framework's defaults.
void FillSetupInfo(const IOConfig& config, AAX_CTypeID nativeCode, AAX_CTypeID audioSuiteCode,
                   AAX_SIPlugSetupInfo& setup) {
  setup.mInputStemFormat =
      iplug::AAX_StemFormatForChannels(config.NChansOnBusSAFE(iplug::kInput, 0));
  setup.mOutputStemFormat =
      iplug::AAX_StemFormatForChannels(config.NChansOnBusSAFE(iplug::kOutput, 0));
  setup.mNumAuxOutputStems = config.NBuses(iplug::kOutput) - 1;
  setup.mManufacturerID = murvconfig::kMfrID;
  setup.mProductID = murvconfig::kUniqueID;
  setup.mPluginID = nativeCode;
  setup.mAudioSuiteID = audioSuiteCode;
  setup.mCanBypass = true;
  // Neither MIDI node is requested; name and mask only matter for a requested node.
  setup.mNeedsInputMIDI = false;
  setup.mInputMIDINodeName = murvconfig::kAAXMidiNodeName;
  setup.mInputMIDIChannelMask = 0x0001;
  setup.mNeedsOutputMIDI = false;
  setup.mOutputMIDINodeName = murvconfig::kAAXMidiNodeName;
  setup.mOutputMIDIChannelMask = 0x0001;
  setup.mNeedsTransport = true;
  setup.mLatency = murvconfig::kLatency;
}

// Declares the component of the configuration numbered `k` in the code table.
// A failing step inside raises AAX::Exception::ResultError.
AAX_Result DescribeComponent(AAX_IEffectDescriptor* desc, const IOConfig& config, size_t k,
                             bool sideChain) {
  if (k >= kNumCodedConfigs) return AAX_ERROR_INVALID_ARGUMENT;
  AAX_SIPlugSetupInfo setup;
  FillSetupInfo(config, murvconfig::kAAXCodes[k], murvconfig::kAAXCodes[k + kNumCodedConfigs],
                setup);
  if (sideChain) setup.mWantsSideChain = true;
  return iplug::AAX_CIPlugParameters::StaticDescribe(desc, setup);
}

// Each line of `names` up to the first empty one, without its line feed.
std::vector<std::string> NameLines(const std::string& names) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < names.size()) {
    const size_t end = std::min(names.find('\n', start), names.size());
    if (end == start) break;
    lines.push_back(names.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

} // namespace

AAX_Result GetEffectDescriptions(AAX_ICollection* outCollection) {
  return murvdescribe::DescribeEffect(outCollection, murvconfig::kChannelIO);
}

namespace murvdescribe {

AAX_Result DescribeEffect(AAX_ICollection* outCollection, const char* channelIO) {
  if (!outCollection) return AAX_ERROR_NULL_OBJECT;
  AAX_IEffectDescriptor* desc = outCollection->NewDescriptor();
  if (!desc) return AAX_ERROR_NULL_OBJECT;

  AAX_Result err = AAX_SUCCESS;
  for (const std::string& name : NameLines(murvconfig::kProductName)) {
    err |= desc->AddName(name.c_str());
    outCollection->AddPackageName(name.c_str()); // its result is not the effect's
  }
  err |= desc->AddCategory(murvconfig::kAAXCategory);

  std::vector<IOConfig> configs;
  int totalNInChans = 0, totalNOutChans = 0, totalNInBuses = 0, totalNOutBuses = 0;
  const int nConfigs = iplug::IPlugProcessor::ParseChannelIOStr(
      channelIO, configs, totalNInChans, totalNOutChans, totalNInBuses, totalNOutBuses);

  if (totalNInBuses > 1) {
    // A side-chain input somewhere: only configurations with a single input
    // bus become components, each asking for the side-chain input.
    size_t k = 0;
    for (int i = 0; i < nConfigs; ++i) {
      const IOConfig& config = configs[static_cast<size_t>(i)];
      if (config.NBuses(iplug::kInput) != 1) continue;
      err |= DescribeComponent(desc, config, k++, true);
      if (err != AAX_SUCCESS) ReportFailure(kSideChainComponentLine);
    }
  } else {
    for (int i = 0; i < nConfigs; ++i) {
      err |=
          DescribeComponent(desc, configs[static_cast<size_t>(i)], static_cast<size_t>(i), false);
      if (err != AAX_SUCCESS) ReportFailure(kComponentLine);
    }
  }

  err |= desc->AddProcPtr(reinterpret_cast<void*>(&iplug::IPlugAAX::Create),
                          AAX_eProcPtrID_Create_EffectParameters);
  err |= desc->AddProcPtr(reinterpret_cast<void*>(&iplug::AAX_CEffectGUI_IPLUG::Create),
                          AAX_eProcPtrID_Create_EffectGUI);

  if (err != AAX_SUCCESS) {
    ReportFailure(kEffectLine);
  } else {
    err = outCollection->AddEffect(murvconfig::kBundleID, desc);
    if (err != AAX_SUCCESS) ReportFailure(kEffectLine);
  }

  outCollection->SetManufacturerName(murvconfig::kMfrName);
  outCollection->SetPackageVersion(static_cast<uint32_t>(murvconfig::kVersion));
  return err;
}

} // namespace murvdescribe
