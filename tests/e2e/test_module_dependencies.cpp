// The deliverables carry their drawing libraries inside them: the loader
// brings in nothing for them but the C and C++ runtimes, read from each
// module's dynamic section, and nothing they use comes from Cairo or pixman
// outside them.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "E2ESupport.h"
#include "ElfFile.h"

namespace {

// The C and C++ runtimes and the loader itself (it provides the thread-local
// storage lookup of the libraries inside the module).
const std::set<std::string> kSystemLibraries = {
    "libc.so.6",       "libm.so.6",  "libstdc++.so.6",       "libgcc_s.so.1",
    "libpthread.so.0", "libdl.so.2", "ld-linux-x86-64.so.2",
};

bool StartsWith(const std::string& text, const std::string& prefix) {
  return text.rfind(prefix, 0) == 0;
}

// A sanitizer build's modules also need its runtimes.
bool SanitizerRuntime(const std::string& library) {
#if defined(__SANITIZE_ADDRESS__)
  if (StartsWith(library, "libasan.so.") || StartsWith(library, "libubsan.so.")) return true;
#endif
#if defined(__SANITIZE_THREAD__)
  if (StartsWith(library, "libtsan.so.")) return true;
#endif
  (void)library;
  return false;
}

std::vector<std::string> Modules() {
  return {murve2e::MacDeliverable() + "/Contents/MacOS/MURV", murve2e::WinDeliverable()};
}

} // namespace

TEST(ModuleDependencies, EachDeliverableNeedsOnlyTheSystemLibraries) {
  for (const std::string& module : Modules()) {
    SCOPED_TRACE(module);
    const std::vector<std::string> needed = murve2e::NeededLibraries(module);
    EXPECT_NE(std::find(needed.begin(), needed.end(), "libc.so.6"), needed.end());
    for (const std::string& library : needed)
      EXPECT_TRUE(kSystemLibraries.count(library) || SanitizerRuntime(library)) << library;
  }
}

TEST(ModuleDependencies, NoCairoOrPixmanSymbolComesFromOutside) {
  for (const std::string& module : Modules()) {
    SCOPED_TRACE(module);
    for (const std::string& symbol : murve2e::UndefinedSymbols(module)) {
      EXPECT_FALSE(StartsWith(symbol, "cairo_")) << symbol;
      EXPECT_FALSE(StartsWith(symbol, "pixman_")) << symbol;
    }
  }
}

// The reader sees a library outside the system: murv-host reads and writes
// audio files through libsndfile.
TEST(ModuleDependencies, TheReaderSeesOtherLibraries) {
  const std::vector<std::string> needed = murve2e::NeededLibraries(murve2e::HostProgram());
  EXPECT_NE(std::find(needed.begin(), needed.end(), "libsndfile.so.1"), needed.end());
  EXPECT_TRUE(murve2e::UndefinedSymbols(murve2e::HostProgram()).count("sf_close"));
}
