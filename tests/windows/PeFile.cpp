/*
 * Parses a PE32+ image from a file read wholly into memory. Reader makes bounds-checked
 * little-endian reads and throws std::runtime_error when a structure runs past the end of the
 * file. Image reads the COFF and optional headers, keeping up to 16 data directories and the
 * section table so that addresses in the loaded image (RVAs) can be turned into file offsets.
 * ReadPeImage reads the headers first, because every later step needs those sections and
 * directories, and then the export names, the imported DLL names and the three-level resource
 * tree.
 */
#include "PeFile.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace murvwin {

namespace {

class Reader {
public:
  explicit Reader(std::vector<uint8_t> bytes) : mBytes(std::move(bytes)) {}

  // Two little-endian 16-bit reads, low half first; each one checks its own bounds.
  uint32_t U32(size_t at) const { return U16(at) | (static_cast<uint32_t>(U16(at + 2)) << 16); }
  uint16_t U16(size_t at) const {
    Need(at, 2);
    return static_cast<uint16_t>(mBytes[at] | (mBytes[at + 1] << 8));
  }
  // Reads up to the zero byte. A string with no terminator before the end of the file throws
  // instead of reading past it.
  std::string CString(size_t at) const {
    std::string text;
    for (;; ++at) {
      Need(at, 1);
      if (mBytes[at] == 0) return text;
      text += static_cast<char>(mBytes[at]);
    }
  }
  std::vector<uint8_t> Bytes(size_t at, size_t count) const {
    Need(at, count);
    return {mBytes.begin() + static_cast<std::ptrdiff_t>(at),
            mBytes.begin() + static_cast<std::ptrdiff_t>(at + count)};
  }

private:
  void Need(size_t at, size_t count) const {
    // Checking `at` first and then comparing `count` with the room left means `at + count` is
    // never computed, so it cannot wrap. For example, with 10 bytes, at 8 and count 4, 4 > 2
    // throws.
    if (at > mBytes.size() || count > mBytes.size() - at)
      throw std::runtime_error("the file ends inside a structure it points to");
  }
  // The whole file; every offset used by the classes below indexes into it.
  std::vector<uint8_t> mBytes;
};

struct Section {
  uint32_t address = 0;
  uint32_t size = 0;
  uint32_t fileOffset = 0;
};

class Image {
public:
  explicit Image(const Reader& file) : mFile(file) {}

  void ReadHeaders(PeImage& image) {
    // 0x5A4D is "MZ" read as a little-endian 16-bit value. The 32-bit word at 0x3C gives the
    // offset of the "PE\0\0" signature.
    if (mFile.U16(0) != 0x5A4D) throw std::runtime_error("no MZ header");
    const uint32_t pe = mFile.U32(0x3C);
    if (mFile.U32(pe) != 0x00004550) throw std::runtime_error("no PE signature");
    // The COFF header follows the 4-byte signature: machine at +0, section count at +2, optional
    // header size at +16, characteristics at +18. The optional header starts 20 bytes later.
    const size_t coff = pe + 4;
    image.machine = mFile.U16(coff);
    const uint16_t sectionCount = mFile.U16(coff + 2);
    const uint16_t optionalSize = mFile.U16(coff + 16);
    image.characteristics = mFile.U16(coff + 18);
    const size_t optional = coff + 20;
    image.optionalMagic = mFile.U16(optional);
    if (image.optionalMagic != 0x20B) throw std::runtime_error("not a PE32+ image");
    // In a PE32+ optional header the directory count is at +108 and the directories follow from
    // +112, 8 bytes each (address, size). A count above 16 is capped.
    const uint32_t directoryCount = mFile.U32(optional + 108);
    for (uint32_t i = 0; i < directoryCount && i < 16; ++i)
      mDirectories.push_back(
          {mFile.U32(optional + 112 + 8 * i), mFile.U32(optional + 116 + 8 * i)});
    // Section headers start right after the optional header, at its declared size, and are 40
    // bytes each. The larger of the virtual and raw sizes is kept, so an address in either range
    // maps to a file offset.
    size_t header = optional + optionalSize;
    for (uint16_t i = 0; i < sectionCount; ++i, header += 40) {
      const uint32_t virtualSize = mFile.U32(header + 8);
      const uint32_t rawSize = mFile.U32(header + 16);
      mSections.push_back(
          {mFile.U32(header + 12), std::max(virtualSize, rawSize), mFile.U32(header + 20)});
    }
  }

  // The file offset of an address in the loaded image.
  size_t Offset(uint32_t rva) const {
    // Uses the first section that holds the address. Comparing `rva - s.address < s.size` avoids
    // computing address + size. For example, a section at 0x1000 with file offset 0x400 maps RVA
    // 0x1010 to 0x410.
    for (const Section& s : mSections)
      if (rva >= s.address && rva - s.address < s.size) return s.fileOffset + (rva - s.address);
    throw std::runtime_error("an address lies in no section");
  }

  // {address, size} of data directory `index`, or {0, 0}.
  std::pair<uint32_t, uint32_t> Directory(size_t index) const {
    return index < mDirectories.size() ? mDirectories[index] : std::pair<uint32_t, uint32_t>{};
  }

  const Reader& File() const { return mFile; }

private:
  // Only a reference: the Reader passed in must outlive this Image.
  const Reader& mFile;
  std::vector<std::pair<uint32_t, uint32_t>> mDirectories;
  std::vector<Section> mSections;
};

void ReadExports(const Image& image, PeImage& out) {
  // Directory 0 holds the exports. The export directory has the name count at +24 and, at +32, the
  // RVA of a table of 4-byte name RVAs, read in table order.
  const auto [rva, size] = image.Directory(0);
  if (size == 0) return;
  const size_t dir = image.Offset(rva);
  const uint32_t nameCount = image.File().U32(dir + 24);
  const size_t names = image.Offset(image.File().U32(dir + 32));
  for (uint32_t i = 0; i < nameCount; ++i)
    out.exports.push_back(image.File().CString(image.Offset(image.File().U32(names + 4 * i))));
}

void ReadImports(const Image& image, PeImage& out) {
  // Directory 1 holds the imports: 20-byte descriptors, each with the RVA of its DLL name at +12.
  // The walk stops at a descriptor whose words at +0, +12 and +16 are all zero.
  const auto [rva, size] = image.Directory(1);
  if (size == 0) return;
  for (size_t d = image.Offset(rva);; d += 20) {
    const uint32_t name = image.File().U32(d + 12);
    if (name == 0 && image.File().U32(d) == 0 && image.File().U32(d + 16) == 0) return;
    out.imports.push_back(image.File().CString(image.Offset(name)));
  }
}

class Resources {
public:
  // mBase is the file offset of the resource root; every offset inside the resource tree is
  // relative to it.
  Resources(const Image& image, uint32_t rva) : mImage(image), mBase(image.Offset(rva)) {}

  void Read(PeImage& out) {
    // Walks type, then name, then language. The high bit of an entry's value marks a subdirectory.
    // At the language level the value must instead be the offset of a data entry holding the data
    // RVA (+0) and its size (+4).
    for (const auto& [type, typeDir] : Entries(0))
      for (const auto& [name, nameDir] : Entries(Subdirectory(typeDir)))
        for (const auto& [language, leaf] : Entries(Subdirectory(nameDir))) {
          if (leaf & 0x80000000u) throw std::runtime_error("a fourth resource level");
          const size_t entry = mBase + leaf;
          PeResource resource;
          resource.type = type;
          resource.name = name;
          // The language comes from NumberName, so "#2057" has its '#' removed to give 2057.
          resource.language = static_cast<uint16_t>(std::stoul(language.substr(1)));
          resource.data = mImage.File().Bytes(mImage.Offset(mImage.File().U32(entry)),
                                              mImage.File().U32(entry + 4));
          out.resources.push_back(std::move(resource));
        }
  }

private:
  static uint32_t Subdirectory(uint32_t value) {
    if (!(value & 0x80000000u)) throw std::runtime_error("a resource level ends early");
    return value & 0x7FFFFFFFu;
  }

  // Each entry of the directory at `offset` (within the resource section):
  // its name ("#<id>" for a number) and the value that leads on.
  std::vector<std::pair<std::string, uint32_t>> Entries(uint32_t offset) const {
    const Reader& f = mImage.File();
    const size_t dir = mBase + offset;
    // A directory counts its named entries at +12 and its numbered entries at +14. The 8-byte
    // entries (name or id, then value) start at +16.
    const size_t count = size_t{f.U16(dir + 12)} + f.U16(dir + 14);
    std::vector<std::pair<std::string, uint32_t>> entries;
    for (size_t i = 0; i < count; ++i) {
      const uint32_t id = f.U32(dir + 16 + 8 * i);
      // An id with the high bit set is the offset of a counted name; otherwise the id itself is
      // the name.
      entries.emplace_back(id & 0x80000000u ? Name(id & 0x7FFFFFFFu) : NumberName(id),
                           f.U32(dir + 20 + 8 * i));
    }
    return entries;
  }

  // A numeric name as "#<id>" (appended, not concatenated: GCC 12 warns
  // falsely about the temporary that '+' would make).
  static std::string NumberName(uint32_t id) {
    std::string name = "#";
    name += std::to_string(id);
    return name;
  }

  // A counted UTF-16 name; the names read here are plain ASCII.
  std::string Name(uint32_t offset) const {
    const Reader& f = mImage.File();
    // A 16-bit length in UTF-16 units, followed by that many 16-bit characters.
    const uint16_t length = f.U16(mBase + offset);
    std::string text;
    for (uint16_t i = 0; i < length; ++i) {
      const uint16_t c = f.U16(mBase + offset + 2 + 2 * i);
      if (c > 0x7F) throw std::runtime_error("a resource name outside ASCII");
      text += static_cast<char>(c);
    }
    return text;
  }

  const Image& mImage;
  size_t mBase;
};

} // namespace

PeImage ReadPeImage(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path);
  // Reads the whole file unformatted; `file` and `image` are both locals here, so the Reader
  // outlives the Image that refers to it.
  const Reader file(std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {}));
  Image image(file);
  PeImage out;
  image.ReadHeaders(out);
  ReadExports(image, out);
  ReadImports(image, out);
  // Directory 2 holds the resources; an image without any leaves `resources` empty.
  const auto [rva, size] = image.Directory(2);
  if (size != 0) Resources(image, rva).Read(out);
  return out;
}

} // namespace murvwin
