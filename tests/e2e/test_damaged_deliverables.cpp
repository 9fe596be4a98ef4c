// Damaged copies of the deliverables, as a failed download or a full disk
// leaves them: murv-host refuses each with one line and status 1, and never
// dies of a signal on the way.

#include <elf.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "E2ESupport.h"

namespace fs = std::filesystem;

namespace {

// Where the last loadable segment of a 64-bit ELF file ends, read from its
// program headers: a copy cut anywhere before it is missing loaded bytes.
size_t EndOfLoadedBytes(const std::string& bytes) {
  Elf64_Ehdr header;
  std::memcpy(&header, bytes.data(), sizeof header);
  size_t end = 0;
  for (size_t i = 0; i < header.e_phnum; ++i) {
    Elf64_Phdr program;
    std::memcpy(&program, bytes.data() + header.e_phoff + i * sizeof program, sizeof program);
    if (program.p_type == PT_LOAD) end = std::max<size_t>(end, program.p_offset + program.p_filesz);
  }
  return end;
}

template <typename T> void Put(std::string& bytes, size_t offset, T value) {
  std::memcpy(bytes.data() + offset, &value, sizeof value);
}

class DamagedDeliverables : public ::testing::Test {
protected:
  void SetUp() override {
    folder = murve2e::FreshFolder("damaged-" + std::to_string(getpid()));
    module = murve2e::ReadFile(murve2e::WinDeliverable());
    ASSERT_GT(module.size(), 4096u);
  }
  void TearDown() override { fs::remove_all(folder); }

  // A win deliverable holding `bytes`.
  std::string WinCopy(const std::string& name, const std::string& bytes) {
    const fs::path path = folder / (name + ".aaxplugin");
    murve2e::WriteFile(path, bytes);
    return path.string();
  }
  // A mac bundle whose module holds `bytes`.
  std::string MacCopy(const std::string& name, const std::string& bytes) {
    const fs::path bundle = folder / (name + ".aaxplugin");
    fs::copy(murve2e::MacDeliverable(), bundle, fs::copy_options::recursive);
    murve2e::WriteFile(bundle / "Contents" / "MacOS" / "MURV", bytes);
    return bundle.string();
  }

  fs::path folder;
  std::string module;
};

TEST_F(DamagedDeliverables, ATruncatedOrForeignModuleGivesOneLineAndStatusOne) {
  const size_t loaded = EndOfLoadedBytes(module);
  ASSERT_GT(loaded, 8192u);
  ASSERT_LE(loaded, module.size());
  struct Case {
    std::string name;
    std::string bytes;
    const char* says;
  };
  std::vector<Case> cases;
  // Cut inside the header, inside the program headers, in the first pages,
  // a quarter and half-way into the loaded part, and one byte short of it.
  for (const size_t length :
       std::vector<size_t>{0, 3, 63, 64, 200, 4096, loaded / 4, loaded / 2, loaded - 1})
    cases.push_back({"cut at " + std::to_string(length), module.substr(0, length),
                     length < 4 ? "not an ELF shared object" : "truncated"});
  std::string otherMachine = module;
  Put<uint16_t>(otherMachine, offsetof(Elf64_Ehdr, e_machine), EM_AARCH64);
  cases.push_back({"for another machine", otherMachine, "another kind of machine"});
  std::string program = module;
  Put<uint16_t>(program, offsetof(Elf64_Ehdr, e_type), ET_EXEC);
  cases.push_back({"a program, not a library", program, "not a shared object"});
  std::string farTable = module;
  Put<uint64_t>(farTable, offsetof(Elf64_Ehdr, e_phoff), uint64_t{1} << 62);
  cases.push_back({"program headers past the end", farTable, "past the end"});

  int index = 0;
  for (const Case& c : cases) {
    for (const bool mac : {false, true}) {
      SCOPED_TRACE(c.name + (mac ? " (mac)" : " (win)"));
      const std::string name = "Damaged" + std::to_string(index++);
      const std::string path = mac ? MacCopy(name, c.bytes) : WinCopy(name, c.bytes);
      const murve2e::ProgramResult run =
          murve2e::RunHostBounded({"describe", "--plugin", path}, {60, 0});
      EXPECT_EQ(run.signal, 0);
      EXPECT_EQ(run.exitCode, 1) << run.err;
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(run.err.rfind("murv-host: cannot load " + path + ": ", 0), 0u) << run.err;
      EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
      EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
  }

  // Whole copies, and copies that lose only bytes past the loaded part
  // (what only debuggers read), load and describe the effect.
  for (const size_t length : {module.size(), loaded}) {
    SCOPED_TRACE("kept " + std::to_string(length) + " of " + std::to_string(module.size()));
    const std::string path = WinCopy("Whole" + std::to_string(length), module.substr(0, length));
    const murve2e::ProgramResult run = murve2e::RunHost({"describe", "--plugin", path});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("MURV"), std::string::npos);
  }
}

} // namespace
