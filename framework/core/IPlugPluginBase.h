#pragma once

#include <string>
#include <vector>

#include "IGEditorDelegate.h"
#include "IPlugByteChunk.h"
#include "IPlugStructs.h"
#include "wdlstring.h"

namespace iplug {

// The format-independent plug-in: its configuration, its parameters (through
// the editor delegate), its presets and its stored state.
class IPluginBase : public igraphics::IGEditorDelegate {
public:
  explicit IPluginBase(const Config& config);
  ~IPluginBase() override;

  const char* GetPluginName() const override { return mPluginName.c_str(); }
  const char* GetProductName() const { return mProductName.c_str(); }
  const char* GetMfrName() const { return mMfrName.c_str(); }
  const char* GetBundleID() const { return mBundleID.c_str(); }
  const char* GetChannelIOStr() const { return mChannelIOStr.c_str(); }
  int GetUniqueID() const { return mUniqueID; }
  int GetMfrID() const { return mMfrID; }
  // The packed version: major << 16 | minor << 8 | patch.
  int GetPluginVersion() const { return mVersion; }
  // The version as text, "v1.0.0" for 0x00010000.
  void GetPluginVersionStr(WDL_String& str) const;
  int GetPluginType() const { return mPlugType; }
  bool DoesMIDIIn() const { return mDoesMIDIIn; }
  bool DoesMIDIOut() const { return mDoesMIDIOut; }
  bool DoesMPE() const { return mDoesMPE; }
  bool DoesStateChunks() const { return mDoesStateChunks; }
  bool HasUI() const { return mHasUI; }
  bool GetHostResizeEnabled() const { return mHostResize; }

  int NPresets() const { return static_cast<int>(mPresets.size()); }
  // A preset slot: a name and whether anything was ever stored in it.
  struct IPreset {
    std::string name = "empty";
    bool initialized = false;
  };
  const IPreset* GetPreset(int idx) const;

  // Stored state: by default the parameter values alone.
  virtual bool SerializeState(IByteChunk& chunk) const { return SerializeParams(chunk); }
  virtual int UnserializeState(const IByteChunk& chunk, int startPos) {
    return UnserializeParams(chunk, startPos);
  }

  // Appends every parameter's value, in index order, as an 8-byte double.
  // Stops and returns false at the first value that cannot be appended.
  bool SerializeParams(IByteChunk& chunk) const;

  // Reads values back in index order from `startPos`, while the position is
  // valid. The parameter at which the data runs out becomes 0.0 (stepped and
  // clamped); later ones keep their values. A stored value that is not a
  // number is refused: that parameter keeps its current value. Then calls
  // OnParamReset(kPresetRecall). Returns the position after the last value
  // read, or -1 when the data ran out.
  int UnserializeParams(const IByteChunk& chunk, int startPos);

private:
  std::string mPluginName;
  std::string mProductName;
  std::string mMfrName;
  std::string mBundleID;
  std::string mChannelIOStr;
  int mUniqueID;
  int mMfrID;
  int mVersion;
  int mPlugType;
  bool mDoesMIDIIn;
  bool mDoesMIDIOut;
  bool mDoesMPE;
  bool mDoesStateChunks;
  bool mHasUI;
  bool mHostResize;
  std::vector<IPreset> mPresets;
};

} // namespace iplug
