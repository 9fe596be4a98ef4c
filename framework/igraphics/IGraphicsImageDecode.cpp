/*
 * Decodes PNG or JPEG bytes held in memory to 8-bit RGBA with stb_image. The pixel buffer goes
 * straight into the caller's DecodedImage, whose deleter gives it back through FreeDecodedPixels.
 */
#include "IGraphicsImageDecode.h"

#include <climits>

// stb_image is compiled here only, privately, for the two kinds the editor accepts.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace iplug::igraphics {

bool DecodeImageRGBA(const uint8_t* data, size_t size, DecodedImage& image) {
  image = DecodedImage();
  // stb_image takes the length as an int, so larger inputs are refused rather than truncated.
  if (!data || size == 0 || size > static_cast<size_t>(INT_MAX)) return false;
  int w = 0;
  int h = 0;
  int channels = 0;
  // Asking for 4 channels makes every source come out as RGBA, whether grey or RGB; `channels`
  // receives the file's own count.
  stbi_uc* pixels = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &channels, 4);
  if (!pixels) return false;
  image.width = w;
  image.height = h;
  image.rgba.reset(pixels);
  return true;
}

void FreeDecodedPixels(void* pixels) {
  stbi_image_free(pixels);
}

} // namespace iplug::igraphics
