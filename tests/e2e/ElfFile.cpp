/*
 * Reads a whole 64-bit ELF file into memory and walks its headers with bounds-checked reads that
 * throw std::runtime_error for anything outside the file. The symbol queries walk the section
 * headers for the dynamic symbol table and its linked string table; NeededLibraries instead goes
 * through the program headers, mapping addresses from the dynamic segment back to file offsets
 * through the loadable segments.
 */
#include "ElfFile.h"

#include <elf.h>

#include <cstring>
#include <functional>
#include <optional>
#include <stdexcept>

#include "E2ESupport.h"

namespace murve2e {

namespace {

template <typename T> T At(const std::string& bytes, uint64_t offset) {
  // Written as a subtraction so that a huge offset cannot wrap offset + sizeof(T) past the check.
  if (offset > bytes.size() || bytes.size() - offset < sizeof(T))
    throw std::runtime_error("truncated ELF file");
  T value;
  std::memcpy(&value, bytes.data() + offset, sizeof(T));
  return value;
}

// The NUL-terminated string at `offset`.
std::string StringAt(const std::string& bytes, uint64_t offset) {
  if (offset >= bytes.size()) throw std::runtime_error("string outside the ELF file");
  const size_t end = bytes.find('\0', offset);
  if (end == std::string::npos) throw std::runtime_error("unterminated string in the ELF file");
  return bytes.substr(offset, end - offset);
}

Elf64_Ehdr Header(const std::string& bytes, const std::string& module) {
  const auto header = At<Elf64_Ehdr>(bytes, 0);
  if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64)
    throw std::runtime_error(module + " is not a 64-bit ELF file");
  return header;
}

// Calls `visit` with each symbol of the dynamic symbol table and its name.
void ForEachDynamicSymbol(const std::string& module,
                          const std::function<void(const Elf64_Sym&, const std::string&)>& visit) {
  const std::string bytes = ReadFile(module);
  const Elf64_Ehdr header = Header(bytes, module);
  for (size_t i = 0; i < header.e_shnum; ++i) {
    const auto section = At<Elf64_Shdr>(bytes, header.e_shoff + i * header.e_shentsize);
    if (section.sh_type != SHT_DYNSYM) continue;
    // Section headers lie e_shentsize apart from e_shoff; the one at index sh_link holds this
    // table's names.
    const auto strings =
        At<Elf64_Shdr>(bytes, header.e_shoff + section.sh_link * header.e_shentsize);
    // Elf64_Sym is 24 bytes, so an sh_size of 240 gives 10 symbols.
    for (size_t s = 0; s < section.sh_size / sizeof(Elf64_Sym); ++s) {
      const auto symbol = At<Elf64_Sym>(bytes, section.sh_offset + s * sizeof(Elf64_Sym));
      // Entry 0 of the table is the null symbol with no name; every nameless symbol is skipped.
      if (symbol.st_name == 0) continue;
      visit(symbol, StringAt(bytes, strings.sh_offset + symbol.st_name));
    }
  }
}

} // namespace

std::set<std::string> ExportedSymbols(const std::string& module) {
  std::set<std::string> names;
  ForEachDynamicSymbol(module, [&](const Elf64_Sym& symbol, const std::string& name) {
    const unsigned binding = ELF64_ST_BIND(symbol.st_info);
    const unsigned visibility = ELF64_ST_VISIBILITY(symbol.st_other);
    // Undefined imports, local symbols and hidden or internal ones are not offered to other
    // modules.
    if (symbol.st_shndx == SHN_UNDEF || binding == STB_LOCAL) return;
    if (visibility != STV_DEFAULT && visibility != STV_PROTECTED) return;
    names.insert(name);
  });
  return names;
}

std::set<std::string> UndefinedSymbols(const std::string& module) {
  std::set<std::string> names;
  ForEachDynamicSymbol(module, [&](const Elf64_Sym& symbol, const std::string& name) {
    // Weak undefined symbols count too, since only the section index is tested.
    if (symbol.st_shndx == SHN_UNDEF) names.insert(name);
  });
  return names;
}

std::vector<std::string> NeededLibraries(const std::string& module) {
  const std::string bytes = ReadFile(module);
  const Elf64_Ehdr header = Header(bytes, module);
  std::vector<Elf64_Phdr> loads;
  std::optional<Elf64_Phdr> dynamic;
  for (size_t i = 0; i < header.e_phnum; ++i) {
    const auto segment = At<Elf64_Phdr>(bytes, header.e_phoff + i * header.e_phentsize);
    if (segment.p_type == PT_LOAD) loads.push_back(segment);
    if (segment.p_type == PT_DYNAMIC) dynamic = segment;
  }
  // A module without a dynamic segment needs no libraries.
  if (!dynamic) return {};

  // The dynamic section names its string table by address: find it in the file
  // through the loadable segment that maps that address.
  const auto fileOffset = [&](uint64_t address) {
    // Example: a load at vaddr 0x3000 and offset 0x2000 maps address 0x3450 to offset 0x2450;
    // testing by subtraction keeps addresses below p_vaddr out without overflow.
    for (const Elf64_Phdr& load : loads)
      if (address >= load.p_vaddr && address - load.p_vaddr < load.p_filesz)
        return load.p_offset + (address - load.p_vaddr);
    throw std::runtime_error(module + ": an address of the dynamic section maps to no segment");
  };
  std::vector<uint64_t> needed;
  uint64_t stringTable = 0;
  bool haveStrings = false;
  const uint64_t end = dynamic->p_offset + dynamic->p_filesz;
  // Entries are read until DT_NULL or the end of the segment's file bytes, whichever comes first.
  for (uint64_t at = dynamic->p_offset; at + sizeof(Elf64_Dyn) <= end; at += sizeof(Elf64_Dyn)) {
    const auto entry = At<Elf64_Dyn>(bytes, at);
    if (entry.d_tag == DT_NULL) break;
    // DT_NEEDED holds an offset into the string table, which DT_STRTAB may name only later, so the
    // names are resolved after the walk.
    if (entry.d_tag == DT_NEEDED) needed.push_back(entry.d_un.d_val);
    if (entry.d_tag == DT_STRTAB) {
      stringTable = fileOffset(entry.d_un.d_ptr);
      haveStrings = true;
    }
  }
  if (!needed.empty() && !haveStrings)
    throw std::runtime_error(module + ": DT_NEEDED without a string table");
  std::vector<std::string> names;
  for (const uint64_t name : needed)
    names.push_back(StringAt(bytes, stringTable + name));
  return names;
}

} // namespace murve2e
