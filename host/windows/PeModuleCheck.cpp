// The Windows side of ModuleFileCheck.h: a module file is a complete PE32+ DLL
// for x86-64 when its headers and every section's bytes lie inside the file.

#include "host/ModuleFileCheck.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "host/FileAccess.h"

namespace murvhost {

namespace {

// Whether [offset, offset + size) lies inside a file of `fileSize` bytes.
bool Inside(uint64_t offset, uint64_t size, uint64_t fileSize) {
  // Compares size with the room left after offset instead of adding the two, so no sum can wrap.
  // Example: offset 100 and size 50 in a 120-byte file leave 20 bytes of room, and 50 > 20 fails.
  return offset <= fileSize && size <= fileSize - offset;
}

// Little-endian reads; the caller must make sure the bytes from at through at + 3 (at + 1 for U16)
// lie inside the buffer.
uint32_t U32(const std::vector<char>& b, size_t at) {
  return static_cast<uint32_t>(static_cast<uint8_t>(b[at])) |
         static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}
uint16_t U16(const std::vector<char>& b, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}

// Every header field is read from head, the file's first bytes, while fileSize judges where
// sections end. A structure that fits the file but not head lies beyond the bytes read and counts
// as damaged; one that passes the file's end counts as truncated.
std::optional<std::string> Check(const std::vector<char>& head, uint64_t fileSize) {
  // At least 64 bytes, so the four bytes read at 0x3C lie inside head.
  if (head.size() < 64 || head[0] != 'M' || head[1] != 'Z') return "not a PE module";
  const uint32_t pe = U32(head, 0x3C);
  if (!Inside(pe, 24, head.size())) {
    if (!Inside(pe, 24, fileSize))
      return "truncated: " + std::to_string(fileSize) + " bytes, not even the whole PE header";
    return "damaged: its PE header lies too far in";
  }
  if (U32(head, pe) != 0x00004550) return "not a PE module";
  const size_t coff = pe + 4;
  if (U16(head, coff) != 0x8664) return "a PE file for another kind of machine";
  if (!(U16(head, coff + 18) & 0x2000)) return "a PE file but not a DLL";
  const uint16_t sections = U16(head, coff + 2);
  const uint16_t optionalSize = U16(head, coff + 16);
  const size_t table = coff + 20 + optionalSize;
  // The order matters: optionalSize >= 2 and the Inside test come before the 16-bit read at coff +
  // 20, so that read stays inside head.
  if (optionalSize < 2 || !Inside(coff + 20, optionalSize, head.size()) ||
      U16(head, coff + 20) != 0x20B)
    return "damaged: its optional header is malformed";
  if (sections == 0) return "damaged: it has no sections";
  // Each table entry is 40 bytes; the product is taken in 64 bits, so even 65535 sections cannot
  // wrap.
  if (!Inside(table, uint64_t{sections} * 40, head.size())) {
    if (!Inside(table, uint64_t{sections} * 40, fileSize))
      return "truncated: " + std::to_string(fileSize) +
             " bytes, and its section table reaches past the end";
    return "damaged: its section table lies too far in";
  }
  for (uint16_t i = 0; i < sections; ++i) {
    const size_t s = table + 40u * i;
    const uint32_t rawSize = U32(head, s + 16);
    const uint32_t rawOffset = U32(head, s + 20);
    // Example: raw offset 1024 and raw size 512 in a 1400-byte file end at byte 1536, past the
    // end, so the module is reported as truncated.
    if (!Inside(rawOffset, rawSize, fileSize))
      return "truncated: " + std::to_string(fileSize) + " bytes, and its section " +
             std::to_string(i + 1) + " ends at byte " +
             std::to_string(uint64_t{rawOffset} + rawSize);
  }
  return std::nullopt;
}

} // namespace

std::optional<std::string> ModuleFileProblem(const std::string& path) {
  std::string reason;
  std::optional<InputFile> file = InputFile::Open(path, &reason);
  if (!file) return reason;
  if (!file->IsRegular()) return "not a regular file";
  // The headers and the section table lie in the first pages.
  std::vector<char> head(static_cast<size_t>(std::min<uint64_t>(file->Size(), 65536)));
  size_t got = 0;
  // Reads until head is full; an early end or an error gives unreadable. An empty file reads
  // nothing, and Check then reports it as not a PE module.
  while (got < head.size()) {
    const long count = ReadDescriptor(file->Descriptor(), head.data() + got, head.size() - got);
    if (count <= 0) return "unreadable";
    got += static_cast<size_t>(count);
  }
  return Check(head, file->Size());
}

} // namespace murvhost
