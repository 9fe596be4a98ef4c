// The POSIX side of ModuleFileCheck.h: the ELF file's header, its program
// headers and its loadable segments, checked against the file's size before
// the dynamic loader maps it.

#include "host/ModuleFileCheck.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "host/FileAccess.h"

namespace murvhost {

namespace {

// This program's own kind of ELF file: a module must match it to be loaded.
#if defined(__x86_64__)
constexpr uint16_t kMachine = EM_X86_64;
#elif defined(__aarch64__)
constexpr uint16_t kMachine = EM_AARCH64;
#elif defined(__i386__)
constexpr uint16_t kMachine = EM_386;
#elif defined(__arm__)
constexpr uint16_t kMachine = EM_ARM;
#else
#error "name this machine's ELF e_machine value"
#endif
// The ELF class follows the pointer size: 8-byte pointers need ELFCLASS64.
constexpr unsigned char kClass = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;
constexpr unsigned char kByteOrder =
    __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? ELFDATA2LSB : ELFDATA2MSB;

using Header = ElfW(Ehdr);
using ProgramHeader = ElfW(Phdr);

// Reads exactly `size` bytes at `offset`; false on a short file or an error.
bool ReadAt(int descriptor, void* data, size_t size, uint64_t offset) {
  char* bytes = static_cast<char*>(data);
  while (size > 0) {
    // pread leaves the descriptor's position alone. A read interrupted by a signal is retried; end
    // of file (0) or any other error fails.
    const ssize_t count = pread(descriptor, bytes, size, static_cast<off_t>(offset));
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return false;
    bytes += count;
    size -= static_cast<size_t>(count);
    offset += static_cast<uint64_t>(count);
  }
  return true;
}

// Whether [offset, offset + size) lies inside a file of `fileSize` bytes.
bool Inside(uint64_t offset, uint64_t size, uint64_t fileSize) {
  // Checking offset first keeps fileSize - offset from wrapping, and offset + size is never
  // computed. For example, offset 100 and size 50 in a 120-byte file: 50 > 20, so the range is
  // outside.
  return offset <= fileSize && size <= fileSize - offset;
}

std::optional<std::string> Check(int descriptor, uint64_t fileSize) {
  Header header{};
  // A file too short for the header is still called truncated when its first SELFMAG bytes are the
  // ELF magic, which tells a cut-off module from a foreign file.
  if (fileSize < sizeof header || !ReadAt(descriptor, &header, sizeof header, 0)) {
    if (fileSize >= SELFMAG && ReadAt(descriptor, &header, SELFMAG, 0) &&
        std::equal(header.e_ident, header.e_ident + SELFMAG, ELFMAG))
      return "truncated: " + std::to_string(fileSize) + " bytes, not even the whole ELF header";
    return "not an ELF shared object";
  }
  if (!std::equal(header.e_ident, header.e_ident + SELFMAG, ELFMAG))
    return "not an ELF shared object";
  if (header.e_ident[EI_CLASS] != kClass || header.e_ident[EI_DATA] != kByteOrder ||
      header.e_machine != kMachine)
    return "an ELF file for another kind of machine";
  if (header.e_type != ET_DYN) return "an ELF file but not a shared object";
  // The entry size must equal this build's ProgramHeader so the table can be read straight into
  // the vector. PN_XNUM keeps the real count elsewhere, and that is not followed here.
  if (header.e_phentsize != sizeof(ProgramHeader) || header.e_phnum == 0 ||
      header.e_phnum == PN_XNUM)
    return "damaged: its table of program headers is malformed";
  // Widened before multiplying, so the product cannot overflow.
  const uint64_t tableSize = uint64_t{header.e_phnum} * sizeof(ProgramHeader);
  if (!Inside(header.e_phoff, tableSize, fileSize))
    return "truncated: " + std::to_string(fileSize) +
           " bytes, and its program headers reach past the end";

  std::vector<ProgramHeader> programs(header.e_phnum);
  if (!ReadAt(descriptor, programs.data(), tableSize, header.e_phoff)) return "unreadable";
  int loadable = 0;
  for (const ProgramHeader& program : programs) {
    // Only PT_LOAD segments are counted and checked.
    if (program.p_type != PT_LOAD) continue;
    ++loadable;
    // Segments are numbered from 1 in the message. For example, a second PT_LOAD at offset 4096
    // holding 8192 bytes in a 10000-byte file reads "segment 2 ends at byte 12288".
    if (!Inside(program.p_offset, program.p_filesz, fileSize))
      return "truncated: " + std::to_string(fileSize) + " bytes, and its loadable segment " +
             std::to_string(loadable) + " ends at byte " +
             std::to_string(uint64_t{program.p_offset} + program.p_filesz);
  }
  if (loadable == 0) return "damaged: nothing in it is loadable";
  return std::nullopt;
}

} // namespace

// A failure to open returns the reason as given; nullopt means no problem was found.
std::optional<std::string> ModuleFileProblem(const std::string& path) {
  std::string reason;
  std::optional<InputFile> file = InputFile::Open(path, &reason);
  if (!file) return reason;
  if (!file->IsRegular()) return "not a regular file";
  return Check(file->Descriptor(), file->Size());
}

} // namespace murvhost
