// The deliverables export the seven AAX entry points and nothing else: read
// from each module's dynamic symbol table.

#include <elf.h>
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "E2ESupport.h"

namespace {

template <typename T> T At(const std::string& bytes, size_t offset) {
  if (offset > bytes.size() || bytes.size() - offset < sizeof(T))
    throw std::runtime_error("truncated ELF file");
  T value;
  std::memcpy(&value, bytes.data() + offset, sizeof(T));
  return value;
}

// The names of the symbols the module defines and lets other modules see.
std::set<std::string> ExportedSymbols(const std::string& module) {
  const std::string bytes = murve2e::ReadFile(module);
  const auto header = At<Elf64_Ehdr>(bytes, 0);
  if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64)
    throw std::runtime_error(module + " is not a 64-bit ELF file");
  std::set<std::string> names;
  for (size_t i = 0; i < header.e_shnum; ++i) {
    const auto section = At<Elf64_Shdr>(bytes, header.e_shoff + i * header.e_shentsize);
    if (section.sh_type != SHT_DYNSYM) continue;
    const auto strings =
        At<Elf64_Shdr>(bytes, header.e_shoff + section.sh_link * header.e_shentsize);
    for (size_t s = 0; s < section.sh_size / sizeof(Elf64_Sym); ++s) {
      const auto symbol = At<Elf64_Sym>(bytes, section.sh_offset + s * sizeof(Elf64_Sym));
      const unsigned binding = ELF64_ST_BIND(symbol.st_info);
      const unsigned visibility = ELF64_ST_VISIBILITY(symbol.st_other);
      if (symbol.st_shndx == SHN_UNDEF || binding == STB_LOCAL) continue;
      if (visibility != STV_DEFAULT && visibility != STV_PROTECTED) continue;
      const size_t at = strings.sh_offset + symbol.st_name;
      if (at >= bytes.size()) throw std::runtime_error("symbol name outside the file");
      names.insert(std::string(bytes.c_str() + at));
    }
  }
  return names;
}

} // namespace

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
