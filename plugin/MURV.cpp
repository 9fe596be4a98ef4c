#include "plugin/MURV.h"

#include <cmath>

#include "IPlugParameter.h"
#include "plugin/MURV_Editor.h"
#include "plugin/config.h"
#include "wdlmutex.h"

namespace {

// The parameter set, one row per parameter in index order. "Bypass" is the
// only integer parameter.
struct ParamDef {
  int index;
  const char* name;
  double defaultVal;
  double minVal;
  double maxVal;
  double step;
  const char* label;
  bool isInt;
};

constexpr ParamDef kParamDefs[] = {
    {kAmount, "Amount", 0.0, 0.0, 10.0, 0.1, "", false},
    {kArea, "Area", 50.0, 0.0, 100.0, 50.0, "%", false},
    {kMix, "Mix", 100.0, 0.0, 100.0, 50.0, "%", false},
    {kVolume, "Volume", 0.0, -18.0, 18.0, 0.1, "dB", false},
    {kBypass, "Bypass", 1.0, 0.0, 1.0, 1.0, "", true},
};

constexpr bool EachRowAtItsIndex() {
  int position = 0;
  for (const ParamDef& def : kParamDefs)
    if (def.index != position++) return false;
  return position == kNumParams;
}
static_assert(EachRowAtItsIndex(), "each parameter row must sit at its index");
static_assert(kNumParams == murvconfig::kNumParams, "the configuration counts every parameter");

// The cached control values' units. "Amount" 0 ... 10 becomes a drive amount of
// 0 ... 10 / 10.5, so "Amount" 10 drives the filter to 0.952; "Area" and "Mix"
// are percentages, the filter and the mix take fractions.
constexpr double kAmountFullScale = 10.5;
constexpr double kPercent = 100.0;

iplug::Config MakeConfig() {
  using namespace murvconfig;
  return iplug::Config(murvconfig::kNumParams, kNumPresets, kChannelIO, kPluginName, kProductName,
                       kMfrName, kVersion, static_cast<int>(kUniqueID), static_cast<int>(kMfrID),
                       kLatency, kDoesMidiIn, kDoesMidiOut, kDoesMPE, kDoesStateChunks, kPluginType,
                       kHasUI, kEditorWidth, kEditorHeight, kEditorMinWidth, kEditorMaxWidth,
                       kEditorMinHeight, kEditorMaxHeight, kHostResize, kConfigBundleID);
}

} // namespace

MURV::MURV(const iplug::InstanceInfo& info) : iplug::IPlugAAX(info, MakeConfig()) {
  mAntiDenormal = 1e-15;
  mSmootherPole = SmootherPoleAt(GetSampleRate());
  mSmootherGain = 1.0 - mSmootherPole;
  mSmootherState = 0.0;

  for (const ParamDef& def : kParamDefs) {
    iplug::IParam* pParam = GetParam(def.index);
    if (def.isInt)
      pParam->InitInt(def.name, static_cast<int>(def.defaultVal), static_cast<int>(def.minVal),
                      static_cast<int>(def.maxVal), def.label, 0, "");
    else
      pParam->InitDouble(def.name, def.defaultVal, def.minVal, def.maxVal, def.step, def.label, 0,
                         "", iplug::IParam::ShapeLinear(), iplug::IParam::kUnitCustom, nullptr);
  }

  // The cached values must hold the defaults' conversions before any change
  // arrives: a new instance may render first. (Creation never calls
  // OnParamChange itself.)
  for (int i = 0; i < kNumParams; ++i)
    StoreControlValue(i, GetParam(i)->Value());

  // The editor: a drawing context made for this object at every open, then
  // laid out. The first closure holds only the pointer; the second nothing.
  mMakeGraphicsFunc = [this]() { return MakeMURVGraphics(*this); };
  mLayoutFunc = LayoutMURVEditor;
}

MURV::~MURV() = default;

void MURV::OnParamChange(int paramIdx) {
  if (paramIdx < 0 || paramIdx >= kNumParams) return;
  StoreControlValue(paramIdx, GetParam(paramIdx)->Value());
}

void MURV::StoreControlValue(int paramIdx, double value) {
  switch (paramIdx) {
  case kAmount:
    mAmountTarget.store(value / kAmountFullScale, std::memory_order_relaxed);
    break;
  case kArea:
    mArea.store(value / kPercent, std::memory_order_relaxed);
    break;
  case kMix:
    mMix.store(value / kPercent, std::memory_order_relaxed);
    break;
  case kVolume:
    mVolumeGain.store(std::exp(value * kDBToGain), std::memory_order_relaxed);
    break;
  case kBypass: {
    // Only an integer part of exactly 0 or 1 switches; anything else (not a
    // number included) leaves the switch as it is.
    const double whole = std::trunc(value);
    if (whole == 1.0)
      mProcessOn.store(1, std::memory_order_relaxed);
    else if (whole == 0.0)
      mProcessOn.store(0, std::memory_order_relaxed);
    break;
  }
  default:
    break;
  }
}

namespace iplug {

IPlugAAX* MakePlug(const InstanceInfo& info) {
  // One per loaded module, created on first use (thread-safe static
  // initialisation) and destroyed at unload. It serialises creation only.
  static WDL_Mutex sCreationMutex;
  WDL_MutexLock lock(&sCreationMutex);
  return new MURV(info);
}

} // namespace iplug
