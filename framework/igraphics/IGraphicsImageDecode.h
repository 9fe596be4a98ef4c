#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace iplug::igraphics {

// A picture decoded to straight 8-bit RGBA, rows top to bottom.
struct DecodedImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
};

// Decodes PNG or JPEG data. Returns false (and leaves `image` empty) for data
// that is not a picture of those kinds or is damaged.
bool DecodeImageRGBA(const uint8_t* data, size_t size, DecodedImage& image);

} // namespace iplug::igraphics
