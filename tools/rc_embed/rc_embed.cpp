// murv_rc_embed: turns the resource script and the files it names into a C++
// source that the win flavour's module is linked with.
//
//   murv_rc_embed SCRIPT.rc OUTPUT.cpp [--search DIR]...
//
// Files are looked for in the search folders in order, then next to the
// script. The output is written whole or not at all.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "RcScript.h"

namespace fs = std::filesystem;

namespace {

// Prints the message with the tool's prefix on stderr and returns 1, which main hands back as its
// exit status.
int Fail(const std::string& message) {
  std::fprintf(stderr, "murv_rc_embed: %s\n", message.c_str());
  return 1;
}

// Reaching end of file sets only eof and fail, so just a bad stream counts as a read error.
bool ReadFile(const fs::path& path, std::vector<uint8_t>& bytes) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  return !file.bad();
}

} // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Fail("usage: murv_rc_embed SCRIPT.rc OUTPUT.cpp [--search DIR]...");
  const fs::path script = argv[1];
  const fs::path output = argv[2];
  std::vector<fs::path> searchDirs;
  for (int i = 3; i < argc; ++i) {
    const std::string arg = argv[i];
    // A --search given as the last argument, with no folder after it, is refused as an unknown
    // argument.
    if (arg == "--search" && i + 1 < argc)
      searchDirs.emplace_back(argv[++i]);
    else
      return Fail("unknown argument '" + arg + "'");
  }
  // The script's own folder is searched last; a bare script name has an empty parent, so "."
  // stands for it.
  searchDirs.push_back(script.parent_path().empty() ? fs::path(".") : script.parent_path());

  std::vector<uint8_t> scriptBytes;
  if (!ReadFile(script, scriptBytes)) return Fail("cannot read " + script.string());
  std::vector<murvtools::RcResource> resources;
  std::string error;
  if (!murvtools::ParseRcScript(std::string(scriptBytes.begin(), scriptBytes.end()), resources,
                                error))
    return Fail(script.string() + ": " + error);

  std::vector<std::vector<uint8_t>> contents;
  for (const murvtools::RcResource& resource : resources) {
    std::vector<uint8_t> bytes;
    bool found = false;
    for (const fs::path& dir : searchDirs) {
      // An absolute file name is tried as it is in every round; otherwise the first folder holding
      // a regular file by that name wins.
      const fs::path candidate =
          fs::path(resource.file).is_absolute() ? fs::path(resource.file) : dir / resource.file;
      std::error_code ec;
      // The error_code overload makes an unreadable path count as not found instead of throwing.
      if (fs::is_regular_file(candidate, ec)) {
        if (!ReadFile(candidate, bytes)) return Fail("cannot read " + candidate.string());
        found = true;
        break;
      }
    }
    if (!found)
      return Fail(script.string() + ": line " + std::to_string(resource.line) + ": file \"" +
                  resource.file + "\" not found");
    contents.push_back(std::move(bytes));
  }

  const std::string source =
      murvtools::GenerateResourceSource(resources, contents, script.filename().string());
  // Writing to OUTPUT.tmp and then renaming it keeps a failed run from leaving a partly written
  // OUTPUT.
  const fs::path temporary = output.string() + ".tmp";
  {
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    if (!file) return Fail("cannot write " + temporary.string());
    file << source;
    file.close();
    // close flushes, so a failure while flushing shows only after it.
    if (!file) {
      std::error_code ec;
      fs::remove(temporary, ec);
      return Fail("cannot write " + temporary.string());
    }
  }
  std::error_code ec;
  // rename replaces an existing output.
  fs::rename(temporary, output, ec);
  if (ec) {
    fs::remove(temporary, ec);
    return Fail("cannot write " + output.string());
  }
  return 0;
}
