#pragma once

#include <memory>
#include <string>
#include <vector>

#include "AAX_Exports.h"
#include "host/Description.h"
#include "host/HostServices.h"
#include "host/RecordingCollection.h"

namespace murvhost {

// The two shapes a deliverable comes in: a bundle folder X.aaxplugin/ whose
// Contents/Info.plist names the module in Contents/MacOS/ (mac), or a single
// module file X.aaxplugin (win). A path that is a folder is a bundle.
enum class Flavour { Mac, Win };

const char* FlavourName(Flavour flavour);

// One loaded deliverable. Open loads the module, finds the seven entry points
// and starts it (ACFStartup); Register runs the registration. Instances and
// editors keep the module loaded (they hold a shared pointer to it); the last
// owner to go shuts the module down (ACFShutdown) and unloads it, unless
// objects of the module are still alive.
//
// Open one deliverable file once at a time: the system loads a file only
// once per process, so two PluginModules of one file would share the
// module's host services.
class PluginModule {
public:
  // Throws HostError with one line of text: the path is missing, is not named
  // *.aaxplugin, is a bundle without a usable Info.plist or module, cannot be
  // loaded, lacks an entry point, or does not start.
  static std::shared_ptr<PluginModule> Open(const std::string& path);
  // Open, then Register; also throws HostError when the registration fails or
  // declares no effect.
  static std::shared_ptr<PluginModule> Load(const std::string& path);

  ~PluginModule();
  PluginModule(const PluginModule&) = delete;
  PluginModule& operator=(const PluginModule&) = delete;

  // Registers the plug-in with a fresh recording collection (ACFRegisterPlugin)
  // and answers the result; a success that hands over no definition, or
  // another definition than the collection's, answers AAX_ERROR_NULL_OBJECT.
  AAX_Result Register(const RegistrationOptions& options = {});
  // True after a successful Register.
  bool IsRegistered() const { return mRegistered; }
  // What the last registration declared (also a failed one's partial record).
  const PluginDescription& Description() const { return mDescription; }
  // The first effect of a successful registration; throws HostError otherwise.
  const EffectRecord& Effect(size_t index = 0) const;

  Flavour GetFlavour() const { return mFlavour; }
  const std::string& Path() const { return mPath; }
  // The module file that was loaded (inside the bundle for the mac flavour).
  const std::string& ModulePath() const { return mModulePath; }
  uint64_t SDKVersion() const { return mSDKVersion; }
  // ACFCanUnloadNow: no object of the module is alive.
  bool CanUnloadNow();

  std::vector<TraceRecord> Traces() const { return mServices.Traces(); }
  std::vector<AssertionRecord> Assertions() const { return mServices.Assertions(); }
  void ClearRecords() { mServices.ClearRecords(); }

private:
  struct EntryPoints {
    ACFStartupProc startup = nullptr;
    ACFRegisterPluginProc registerPlugin = nullptr;
    ACFRegisterComponentProc registerComponent = nullptr;
    ACFGetClassFactoryProc getClassFactory = nullptr;
    ACFCanUnloadNowProc canUnloadNow = nullptr;
    ACFShutdownProc shutdown = nullptr;
    ACFGetSDKVersionProc getSDKVersion = nullptr;
  };

  PluginModule() = default;

  std::string mPath;
  std::string mModulePath;
  Flavour mFlavour = Flavour::Win;
  void* mHandle = nullptr;
  EntryPoints mEntry;
  bool mStarted = false;
  uint64_t mSDKVersion = 0;
  HostServices mServices;
  bool mRegistered = false;
  PluginDescription mDescription;
};

} // namespace murvhost
