/*
 * Stores the configuration with null strings turned into empty ones, hands the parameter count to
 * the delegate base, and writes and reads parameter state as a flat run of doubles in index order.
 * Restoring state ends with a reset notice, so the plug-in and the editor both see the new values.
 */
#include "IPlugPluginBase.h"

#include <cmath>

namespace iplug {

namespace {
const char* OrEmpty(const char* text) {
  return text ? text : "";
}
} // namespace

// A negative preset count gives no slots; each slot starts named "empty" and not initialised.
IPluginBase::IPluginBase(const Config& config)
    : IGEditorDelegate(config.nParams), mPluginName(OrEmpty(config.pluginName)),
      mProductName(OrEmpty(config.productName)), mMfrName(OrEmpty(config.mfrName)),
      mBundleID(OrEmpty(config.bundleID)), mChannelIOStr(OrEmpty(config.channelIOStr)),
      mUniqueID(config.uniqueID), mMfrID(config.mfrID), mVersion(config.vendorVersion),
      mPlugType(config.plugType), mDoesMIDIIn(config.plugDoesMidiIn),
      mDoesMIDIOut(config.plugDoesMidiOut), mDoesMPE(config.plugDoesMPE),
      mDoesStateChunks(config.plugDoesChunks), mHasUI(config.plugHasUI),
      mHostResize(config.plugHostResize),
      mPresets(static_cast<size_t>(config.nPresets > 0 ? config.nPresets : 0)) {
  SetEditorSize(config.plugWidth, config.plugHeight);
  SetSizeConstraints(config.plugMinWidth, config.plugMaxWidth, config.plugMinHeight,
                     config.plugMaxHeight);
}

IPluginBase::~IPluginBase() = default;

void IPluginBase::GetPluginVersionStr(WDL_String& str) const {
  // Example: 0x00010203 gives major 1, minor 2 and patch 3, so "v1.2.3".
  const int major = (mVersion >> 16) & 0xFFFF;
  const int minor = (mVersion >> 8) & 0xFF;
  const int patch = mVersion & 0xFF;
  str.SetFormatted("v%d.%d.%d", major, minor, patch);
}

const IPluginBase::IPreset* IPluginBase::GetPreset(int idx) const {
  if (idx < 0 || idx >= NPresets()) return nullptr;
  return &mPresets[static_cast<size_t>(idx)];
}

bool IPluginBase::SerializeParams(IByteChunk& chunk) const {
  for (int i = 0; i < NParams(); ++i) {
    const double value = GetParam(i)->Value();
    // Put returning 0 counts as failure; nothing here removes the values already appended.
    if (chunk.Put(&value) == 0) return false;
  }
  return true;
}

int IPluginBase::UnserializeParams(const IByteChunk& chunk, int startPos) {
  int pos = startPos;
  // Once Get returns -1 the loop stops, so the parameters after that one are not touched.
  for (int i = 0; i < NParams() && pos != -1; ++i) {
    double value = 0.0; // what the parameter gets when the data runs out
    pos = chunk.Get(&value, pos);
    // Storing a value that is not a number would pass it on to every
    // conversion; keep the current value instead.
    if (std::isnan(value)) continue;
    GetParam(i)->Set(value);
  }
  // Runs even when nothing was read, so the hooks fire on every call.
  OnParamReset(kPresetRecall);
  return pos;
}

} // namespace iplug
