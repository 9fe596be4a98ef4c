#include "WinModule.h"
#include "WinResources.h"

namespace {
// Constant-initialised, so the resource table may register itself from any
// static initialiser, before or after the entry point runs.
constinit WinModuleDescriptor gThisModule{};
} // namespace

HMODULE WinThisModule() {
  return WinModuleHandleOf(&gThisModule);
}

void RegisterWinModuleResources(const WinResourceEntry* pEntries, size_t count) {
  gThisModule.resources = pEntries;
  gThisModule.resourceCount = pEntries ? count : 0;
}

namespace {
// What the system does around a library's life: the entry point runs when
// the module is loaded and again when it is unloaded.
__attribute__((constructor)) void ModuleLoaded() {
  DllMain(WinThisModule(), DLL_PROCESS_ATTACH, nullptr);
}
__attribute__((destructor)) void ModuleUnloaded() {
  DllMain(WinThisModule(), DLL_PROCESS_DETACH, nullptr);
}
} // namespace
