#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What a Windows program checks in a DLL, read from the file itself: the
// machine and kind of image, its export names, the DLLs it imports from, and
// its resources (type, name and language, with their bytes). Only what a
// PE32+ image needs for that is read; anything malformed throws
// std::runtime_error with the reason.

namespace murvwin {

struct PeResource {
  std::string type; // a string name as written, or "#<id>" for a numeric one
  std::string name; // likewise
  uint16_t language = 0;
  std::vector<uint8_t> data;
};

struct PeImage {
  uint16_t machine = 0;         // 0x8664: x86-64
  uint16_t optionalMagic = 0;   // 0x20b: PE32+
  uint16_t characteristics = 0; // 0x2000: a DLL
  std::vector<std::string> exports;
  std::vector<std::string> imports; // DLL names as the import table has them
  std::vector<PeResource> resources;
};

PeImage ReadPeImage(const std::string& path);

} // namespace murvwin
