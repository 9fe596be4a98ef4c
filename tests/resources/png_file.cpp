/*
 * Reads a PNG in two ways. ReadPngLayout checks the eight-byte PNG signature, then walks the
 * chunks by their big-endian length fields, listing each chunk type in file order and taking size,
 * bit depth and colour type from IHDR. LoadRgba passes the file to stb_image and copies its 8-bit
 * RGBA output into an owned vector, which RgbaImage::At indexes row by row, four bytes per pixel.
 * Both readers report failure by throwing.
 */
#include "tests/resources/png_file.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include "stb_image.h"

namespace murvtest {
namespace {

// The first byte is most significant, as in PNG lengths and IHDR fields; the caller must already
// know that at + 4 fits.
uint32_t BigEndian32(const std::vector<uint8_t>& data, size_t at) {
  return (uint32_t(data[at]) << 24) | (uint32_t(data[at + 1]) << 16) |
         (uint32_t(data[at + 2]) << 8) | uint32_t(data[at + 3]);
}

std::vector<uint8_t> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

bool PngLayout::Has(const std::string& type) const {
  return std::find(chunks.begin(), chunks.end(), type) != chunks.end();
}

PngLayout ReadPngLayout(const std::string& path) {
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  const std::vector<uint8_t> data = ReadAll(path);
  if (data.size() < 8 || !std::equal(kSignature, kSignature + 8, data.begin()))
    throw std::runtime_error(path + " is not a PNG file");

  PngLayout layout;
  size_t at = 8;
  while (at < data.size()) {
    // Each chunk: length, type, data, CRC.
    if (data.size() - at < 12) throw std::runtime_error(path + ": truncated chunk header");
    const uint32_t length = BigEndian32(data, at);
    // Written as a subtraction from what remains so that a length near 2^32 cannot overflow; with
    // 20 bytes left from `at`, at most 8 data bytes fit.
    if (length > data.size() - at - 12) throw std::runtime_error(path + ": chunk runs past end");
    const std::string type(data.begin() + at + 4, data.begin() + at + 8);
    if (type == "IHDR") {
      // Width and height are the first eight data bytes, and bit depth and colour type follow, so
      // they sit at at + 8 to at + 17.
      if (length != 13) throw std::runtime_error(path + ": bad IHDR length");
      layout.width = BigEndian32(data, at + 8);
      layout.height = BigEndian32(data, at + 12);
      layout.bitDepth = data[at + 16];
      layout.colourType = data[at + 17];
    }
    layout.chunks.push_back(type);
    // A last chunk that ends exactly at the file's end leaves at equal to the size and ends the
    // loop.
    at += 12 + size_t(length);
  }
  if (layout.chunks.empty() || layout.chunks.front() != "IHDR" || layout.chunks.back() != "IEND")
    throw std::runtime_error(path + ": IHDR first and IEND last expected");
  return layout;
}

Rgba RgbaImage::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) throw std::out_of_range("pixel outside image");
  // Row-major offset: pixel (3, 2) of a 10-wide image starts at byte (2 * 10 + 3) * 4 = 92.
  const uint8_t* p = &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4];
  return {p[0], p[1], p[2], p[3]};
}

RgbaImage LoadRgba(const std::string& path) {
  int w = 0, h = 0, channels = 0;
  // Asking for four channels makes the output RGBA whatever the file stores; `channels` still
  // receives the file's own count.
  stbi_uc* decoded = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (decoded == nullptr)
    throw std::runtime_error("cannot decode " + path + ": " + stbi_failure_reason());
  RgbaImage image;
  image.width = w;
  image.height = h;
  // Copies w * h * 4 bytes before the decoder's buffer is freed, so the image owns its pixels.
  image.pixels.assign(decoded, decoded + size_t(w) * size_t(h) * 4);
  stbi_image_free(decoded);
  return image;
}

std::string ResourcePath(const std::string& file) {
  return std::string(MURV_RESOURCES_DIR) + "/" + file;
}

} // namespace murvtest
