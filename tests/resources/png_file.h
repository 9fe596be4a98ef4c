// Reading the shipped PNG pictures for the artwork checks: the header and chunk
// list as stored in the file, and the decoded pixels as 8-bit RGBA.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace murvtest {

struct PngLayout {
  uint32_t width = 0;
  uint32_t height = 0;
  int bitDepth = 0;
  int colourType = 0;              // 3 = palette, 6 = RGBA
  std::vector<std::string> chunks; // chunk types in file order
  bool Has(const std::string& type) const;
};

// Walks the chunk list; throws std::runtime_error when the file is missing,
// is not a PNG, or its chunks run past the end of the file.
PngLayout ReadPngLayout(const std::string& path);

struct Rgba {
  int r = 0, g = 0, b = 0, a = 0;
};

struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels; // width * height * 4, rows top to bottom
  Rgba At(int x, int y) const;
};

// Decodes any PNG to straight-alpha RGBA; throws std::runtime_error on failure.
RgbaImage LoadRgba(const std::string& path);

std::string ResourcePath(const std::string& file);

} // namespace murvtest
