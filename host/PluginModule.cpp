/*
 * Opens an AAX plug-in from disk and drives its entry points. Open resolves the path to a module
 * file: a .aaxplugin folder's executable named in its Info.plist, or the file itself. It checks
 * that file, loads it, looks up the seven ACF entry points and starts the module with the host
 * services; Load then registers it and requires an effect. Register lends the services a recording
 * collection only for the registration call and keeps the description gathered. The destructor
 * shuts the module down and unmaps it only when the module says it can unload.
 */
#include "host/PluginModule.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "AAX_Errors.h"
#include "host/BundleInfo.h"
#include "host/FileAccess.h"
#include "host/HostError.h"
#include "host/ModuleFileCheck.h"
#include "host/SystemModule.h"

namespace fs = std::filesystem;

namespace murvhost {

namespace {

// Compared with the cleaned path's extension, so "X.aaxplugin/" passes as well as "X.aaxplugin".
constexpr const char* kSuffix = ".aaxplugin";
// 1 << 20 bytes, one MiB; a larger Info.plist is refused before any of it is read.
constexpr std::uintmax_t kMaxPlistBytes = 1 << 20;

// The deliverable's own path, without a trailing separator.
fs::path CleanPath(const std::string& path) {
  // lexically_normal leaves "Foo.aaxplugin/" with an empty filename; taking the parent gives
  // "Foo.aaxplugin", so the extension test and the bundle paths work.
  fs::path clean = fs::path(path).lexically_normal();
  if (!clean.has_filename() && clean.has_parent_path()) clean = clean.parent_path();
  return clean;
}

std::string ReadPlist(const fs::path& plist, const std::string& path) {
  std::error_code error;
  const std::uintmax_t size = fs::file_size(plist, error);
  // file_size fails for a missing plist and for a folder, and is_regular_file also refuses special
  // files; the size is known before reading, so a huge file is never read.
  if (error || !fs::is_regular_file(plist))
    throw HostError(path + " is not an AAX plug-in bundle: Contents/Info.plist is missing");
  if (size > kMaxPlistBytes)
    throw HostError(path + " is not an AAX plug-in bundle: Contents/Info.plist is too large");
  std::ifstream in(plist, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // A stream that failed to open is false without eof, so it gives the read error.
  if (!in && !in.eof()) throw HostError("cannot read " + plist.string());
  return text.str();
}

// A name from a file, fit for one line of a message: control characters as
// '?', and cut short when long.
std::string Shown(const std::string& name) {
  // A 70-character name shows its first 60 characters followed by "...".
  constexpr size_t kLongest = 60;
  std::string shown;
  for (const char c : name.substr(0, kLongest))
    shown += std::iscntrl(static_cast<unsigned char>(c)) ? '?' : c;
  if (name.size() > kLongest) shown += "...";
  return shown;
}

// Whether the bundle's executable name can name a file in Contents/MacOS:
// one path component of a length the file system takes, no control
// characters.
bool IsFileName(const std::string& name) {
  constexpr size_t kLongestName = 255;
  // "." and ".." are refused because they would name Contents/MacOS itself or Contents.
  if (name.size() > kLongestName || name == "." || name == "..") return false;
  return std::none_of(name.begin(), name.end(), [](char c) {
    return c == '/' || std::iscntrl(static_cast<unsigned char>(c));
  });
}

// The module file of a bundle, from Contents/Info.plist's CFBundleExecutable.
fs::path BundleModule(const fs::path& bundle, const std::string& path) {
  const std::string plist = ReadPlist(bundle / "Contents" / "Info.plist", path);
  const auto executable = PlistStringValue(plist, "CFBundleExecutable");
  // An empty CFBundleExecutable counts as absent.
  if (!executable || executable->empty())
    throw HostError(
        path + " is not an AAX plug-in bundle: Contents/Info.plist names no CFBundleExecutable");
  if (!IsFileName(*executable))
    throw HostError(path + " is not an AAX plug-in bundle: CFBundleExecutable \"" +
                    Shown(*executable) + "\" is not a file name");
  const fs::path module = bundle / "Contents" / "MacOS" / *executable;
  std::error_code error;
  // The error-code form keeps a permission problem from throwing filesystem_error: a missing file
  // reads "is missing", and any other error gives its system text.
  if (!fs::is_regular_file(module, error))
    throw HostError(path + " is not an AAX plug-in bundle: Contents/MacOS/" + *executable +
                    (error && error != std::errc::no_such_file_or_directory
                         ? ": " + FileErrorText(error.value())
                         : " is missing"));
  return module;
}

template <typename Proc> Proc Lookup(void* handle, const char* name, const std::string& path) {
  void* symbol = FindSystemSymbol(handle, name);
  // Open fails at the first missing symbol and names it in the message.
  if (!symbol) throw HostError(path + " is not an AAX plug-in: it lacks the entry point " + name);
  return reinterpret_cast<Proc>(symbol);
}

} // namespace

const char* FlavourName(Flavour flavour) {
  return flavour == Flavour::Mac ? "mac" : "win";
}

std::shared_ptr<PluginModule> PluginModule::Open(const std::string& path) {
  const fs::path clean = CleanPath(path);
  std::error_code error;
  const fs::file_status status = fs::status(clean, error);
  // A missing path may come back as no_such_file_or_directory or as not-found with no error; both
  // give the same message, and an empty path is refused outright.
  if (path.empty() || (!error && !fs::exists(status)) ||
      error == std::errc::no_such_file_or_directory)
    throw HostError("cannot load " + path + ": no such file or folder");
  if (error) throw HostError("cannot load " + path + ": " + FileErrorText(error.value()));
  // Tested after existence, so a missing path is reported as missing rather than as misnamed.
  if (clean.extension() != kSuffix)
    throw HostError(path + " is not an AAX plug-in: its name does not end in " + kSuffix);

  // The shared_ptr owns the module from here, so a throw below runs the destructor: it shuts down
  // only after startup succeeded and unloads only a loaded handle.
  std::shared_ptr<PluginModule> module(new PluginModule());
  module->mPath = path;
  // A folder is the Mac bundle form; a plain file is the Windows form and is loaded directly.
  if (fs::is_directory(status)) {
    module->mFlavour = Flavour::Mac;
    module->mModulePath = BundleModule(clean, path).string();
  } else if (fs::is_regular_file(status)) {
    module->mFlavour = Flavour::Win;
    module->mModulePath = clean.string();
  } else {
    throw HostError(path + " is not an AAX plug-in: neither a file nor a folder");
  }

  // The loader maps the file as it is: a truncated one would kill the
  // program with SIGBUS once a missing page is touched.
  if (const std::optional<std::string> problem = ModuleFileProblem(module->mModulePath))
    throw HostError(
        "cannot load " + path + ": " +
        (module->mFlavour == Flavour::Mac
             ? "its module " + fs::path(module->mModulePath).filename().string() + ": " + *problem
             : *problem));

  module->mHandle = LoadSystemModule(module->mModulePath, path);

  EntryPoints& entry = module->mEntry;
  entry.registerPlugin = Lookup<ACFRegisterPluginProc>(module->mHandle, "ACFRegisterPlugin", path);
  entry.registerComponent =
      Lookup<ACFRegisterComponentProc>(module->mHandle, "ACFRegisterComponent", path);
  entry.getClassFactory =
      Lookup<ACFGetClassFactoryProc>(module->mHandle, "ACFGetClassFactory", path);
  entry.canUnloadNow = Lookup<ACFCanUnloadNowProc>(module->mHandle, "ACFCanUnloadNow", path);
  entry.startup = Lookup<ACFStartupProc>(module->mHandle, "ACFStartup", path);
  entry.shutdown = Lookup<ACFShutdownProc>(module->mHandle, "ACFShutdown", path);
  entry.getSDKVersion = Lookup<ACFGetSDKVersionProc>(module->mHandle, "ACFGetSDKVersion", path);

  // No collection is set yet, so GetDescriptionCollection answers null during startup.
  if (const AAX_Result result = entry.startup(&module->mServices))
    throw HostError(path + " failed to start: " + AAX_ResultText(result));
  module->mStarted = true;
  // A module that cannot report its SDK version is kept, with version 0.
  if (entry.getSDKVersion(&module->mSDKVersion) != AAX_SUCCESS) module->mSDKVersion = 0;
  return module;
}

std::shared_ptr<PluginModule> PluginModule::Load(const std::string& path) {
  std::shared_ptr<PluginModule> module = Open(path);
  if (const AAX_Result result = module->Register())
    throw HostError(path + " failed to register: " + AAX_ResultText(result));
  // Succeeding with no effects still fails Load, since instances start from effect 0.
  if (module->Description().effects.empty()) throw HostError(path + " registered no effect");
  return module;
}

PluginModule::~PluginModule() {
  // A module that still has living objects stays mapped: their code must not go.
  const bool canUnload = !mStarted || CanUnloadNow();
  if (mStarted) mEntry.shutdown(&mServices);
  if (mHandle && canUnload) UnloadSystemModule(mHandle);
}

AAX_Result PluginModule::Register(const RegistrationOptions& options) {
  // Cleared first, so a failing registration leaves the module unregistered and Effect throws.
  mRegistered = false;
  RecordingCollection collection(options);
  // The collection is a local, so the services point at it only for registerPlugin and are reset
  // right after; later calls get null instead of a dead object.
  mServices.SetCollection(&collection);
  AAX_IACFPluginDefinition* definition = nullptr;
  AAX_Result result = mEntry.registerPlugin(&mServices, &definition);
  mServices.SetCollection(nullptr);
  // Success also needs the definition handed back to be the one the collection made; a null or
  // different pointer turns it into AAX_ERROR_NULL_OBJECT.
  if (result == AAX_SUCCESS && (!definition || definition != collection.GetPluginDefinition()))
    result = AAX_ERROR_NULL_OBJECT;
  // The description is kept even on failure; mRegistered decides whether Effect will hand it out.
  mDescription = collection.Description();
  mRegistered = result == AAX_SUCCESS;
  return result;
}

const EffectRecord& PluginModule::Effect(size_t index) const {
  if (!mRegistered) throw HostError(mPath + " is not registered");
  // The message counts from 1: index 2 with two effects reads "no effect number 3".
  if (index >= mDescription.effects.size())
    throw HostError(mPath + " declares no effect number " + std::to_string(index + 1));
  return mDescription.effects[index];
}

bool PluginModule::CanUnloadNow() {
  // Only AAX_SUCCESS lets the module go; any other result keeps it mapped.
  return mEntry.canUnloadNow(&mServices) == AAX_SUCCESS;
}

} // namespace murvhost
