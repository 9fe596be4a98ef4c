#pragma once

#include <set>
#include <string>
#include <vector>

// What the system's loader reads from a 64-bit ELF module: the symbols it
// offers other modules and the libraries it asks for. Throws
// std::runtime_error for a file that is not a 64-bit ELF file or is cut short.

namespace murve2e {

// The names of the symbols the module defines and lets other modules see
// (the dynamic symbol table: global or weak, default or protected visibility).
std::set<std::string> ExportedSymbols(const std::string& module);

// The names of the symbols the module uses but does not define.
std::set<std::string> UndefinedSymbols(const std::string& module);

// The libraries the module needs loaded beside it (DT_NEEDED of its dynamic
// section, found through the program headers as the loader finds it), in order.
std::vector<std::string> NeededLibraries(const std::string& module);

} // namespace murve2e
