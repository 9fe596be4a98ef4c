// The deliverables export the seven AAX entry points and nothing else: read
// from each module's dynamic symbol table.

#include <gtest/gtest.h>

#include <set>

#include "E2ESupport.h"
#include "ElfFile.h"

using murve2e::ExportedSymbols;

TEST(ExportedSymbols, OnlyTheSevenEntryPoints) {
  const std::set<std::string> entryPoints = {
      "ACFRegisterPlugin", "ACFRegisterComponent", "ACFGetClassFactory", "ACFCanUnloadNow",
      "ACFStartup",        "ACFShutdown",          "ACFGetSDKVersion"};
  const std::string macModule = murve2e::MacDeliverable() + "/Contents/MacOS/MURV";
  for (const std::string& module : {macModule, murve2e::WinDeliverable()}) {
    SCOPED_TRACE(module);
    EXPECT_EQ(ExportedSymbols(module), entryPoints);
  }
}

TEST(ExportedSymbols, AModuleWithoutEntryPointsExportsNone) {
  // The reader itself must see a plain exported function.
  EXPECT_EQ(ExportedSymbols(murve2e::NoEntryModule()), std::set<std::string>{"MurvE2ENotAPlugin"});
}
