#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace iplug::igraphics {

// Frees pixels that DecodeImageRGBA made, for an owner that takes them over.
void FreeDecodedPixels(void* pixels);

struct DecodedPixelsDeleter {
  void operator()(uint8_t* pixels) const { FreeDecodedPixels(pixels); }
};

// A picture decoded to straight 8-bit RGBA, rows top to bottom without gaps,
// in the memory the decoder wrote it to (no copy is made).
struct DecodedImage {
  int width = 0;
  int height = 0;
  std::unique_ptr<uint8_t, DecodedPixelsDeleter> rgba;
};

// Decodes PNG or JPEG data. Returns false (and leaves `image` empty) for data
// that is not a picture of those kinds or is damaged.
bool DecodeImageRGBA(const uint8_t* data, size_t size, DecodedImage& image);

} // namespace iplug::igraphics
