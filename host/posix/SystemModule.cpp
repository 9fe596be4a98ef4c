#include "host/SystemModule.h"

#include <dlfcn.h>

#include <filesystem>

#include "host/HostError.h"

namespace murvhost {

void* LoadSystemModule(const std::string& path, const std::string& shownPath) {
  // A path without a slash would make the loader search the library path.
  std::error_code error;
  const std::string loadPath = std::filesystem::absolute(path, error).string();
  dlerror();
  void* handle = dlopen(loadPath.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* reason = dlerror();
    throw HostError("cannot load " + shownPath + ": " + (reason ? reason : "unknown reason"));
  }
  return handle;
}

void* FindSystemSymbol(void* handle, const char* name) {
  return dlsym(handle, name);
}

void UnloadSystemModule(void* handle) {
  dlclose(handle);
}

} // namespace murvhost
