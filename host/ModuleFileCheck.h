#pragma once

#include <optional>
#include <string>

namespace murvhost {

// Whether the file at `path` is a complete module that this machine's loader
// can load (for ELF: a shared object of this machine's class, byte order and
// architecture whose program headers and loadable segments all lie inside
// the file). nullopt when it is; otherwise a few words on what is wrong,
// fit to follow "cannot load X: " ("not an ELF shared object", "truncated:
// ...", "permission denied").
// Checked before the file is handed to the loader, which would map a
// truncated file and die of SIGBUS on touching the missing part.
std::optional<std::string> ModuleFileProblem(const std::string& path);

} // namespace murvhost
