// murv-host among hostile and careless files: links planted where it writes,
// read-only targets, one file named twice, very long names, signals while it
// writes, a full disk, state files of every odd size. Whatever happens, no
// file it was not asked to write changes, nothing half-written stays behind,
// and every refusal is one line.

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <sndfile.h>

#include "E2EAudio.h"
#include "E2ESupport.h"

namespace fs = std::filesystem;
using murve2e::FilesIn;
using murve2e::ProgramResult;
using murve2e::ReadFile;
using murve2e::WriteFile;

namespace {

// Every path below the folder, links not followed (a link loop included).
std::vector<fs::path> PathsBelow(const fs::path& folder) {
  std::vector<fs::path> paths;
  for (const auto& entry : fs::directory_iterator(folder)) {
    paths.push_back(entry.path());
    struct stat status {};
    if (lstat(entry.path().c_str(), &status) == 0 && S_ISDIR(status.st_mode))
      for (const fs::path& below : PathsBelow(entry.path()))
        paths.push_back(below);
  }
  return paths;
}

// What the folder holds, entry by entry (links not followed): the kind, the
// permission bits and, for files, the bytes or, for links, the target.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
  std::map<std::string, std::string> entries;
  for (const fs::path& path : PathsBelow(folder)) {
    struct stat status {};
    lstat(path.c_str(), &status);
    std::string what = std::to_string(status.st_mode & 07777) + " ";
    if (S_ISLNK(status.st_mode))
      what += "link to " + fs::read_symlink(path).string();
    else if (S_ISREG(status.st_mode))
      what += "file " + ReadFile(path);
    else
      what += S_ISDIR(status.st_mode) ? "folder" : "other";
    entries[path.lexically_relative(folder).string()] = what;
  }
  return entries;
}

// Names the host's temporaries could have, left behind.
std::vector<std::string> Leftovers(const fs::path& folder) {
  std::vector<std::string> left;
  for (const fs::path& path : PathsBelow(folder))
    if (path.filename().string().rfind(".murv-", 0) == 0) left.push_back(path.string());
  return left;
}

int CurrentUmask() {
  const mode_t mask = umask(0);
  umask(mask);
  return static_cast<int>(mask);
}

int ModeOf(const fs::path& path) {
  struct stat status {};
  stat(path.c_str(), &status);
  return static_cast<int>(status.st_mode & 0777);
}

bool IsLink(const fs::path& path) {
  struct stat status {};
  return lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

std::string Name(char letter, size_t length, const std::string& extension) {
  return std::string(length - extension.size(), letter) + extension;
}

class HostileFiles : public ::testing::Test {
protected:
  void SetUp() override {
    mFolder = murve2e::FreshFolder("hostile-" + std::to_string(getpid()) + "-" +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
    mInput = mFolder / "in.wav";
    WriteInput(mInput, 31);
  }
  void TearDown() override {
    // Read-only files and folders must not stop the cleanup.
    std::error_code ignored;
    for (const fs::path& path : PathsBelow(mFolder))
      if (!IsLink(path)) chmod(path.c_str(), 0755);
    fs::remove_all(mFolder, ignored);
  }

  // A quarter second of stereo noise at 48 kHz.
  static void WriteInput(const fs::path& path, uint64_t seed) {
    murve2e::WriteAudio(path,
                        {48000, SF_FORMAT_WAV | SF_FORMAT_FLOAT, murve2e::Noise(2, 12000, seed)});
  }

  // The bytes `render IN OUT --set Amount=7` gives for the input, written in
  // a folder of their own.
  std::string ReferenceRender(const fs::path& input) {
    const fs::path folder = murve2e::FreshFolder("hostile-reference-" + std::to_string(getpid()));
    const ProgramResult run = murve2e::RunHost(
        {"render", input.string(), (folder / "out.wav").string(), "--set", "Amount=7"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::string bytes = ReadFile(folder / "out.wav");
    fs::remove_all(folder);
    return bytes;
  }

  fs::path mFolder;
  fs::path mInput;
};

// Every way of naming the files on a render's, a state file's or a picture's
// command line that once overwrote the wrong file, lost a file or failed.
TEST_F(HostileFiles, EveryOutputGoesWhereItWasAskedToOrNowhere) {
  struct Case {
    const char* name;
    // Lays out the folder and answers the arguments after "murv-host".
    std::function<std::vector<std::string>(const fs::path& folder, const fs::path& input)> setUp;
    // Runs once the process id is known, before the program starts.
    std::function<void(const fs::path& folder, pid_t pid)> beforeStart;
    const char* refusal; // part of the one line on stderr; nullptr: it works
    // Further checks after the run.
    std::function<void(const fs::path& folder)> check;
    std::vector<std::string> written; // the files a success writes
  };
  const std::string reference = ReferenceRender(mInput);
  const std::string victim = "a file nobody asked murv-host to touch\n";
  const auto render = [](const fs::path& input, const fs::path& output) {
    return std::vector<std::string>{"render", input.string(), output.string(), "--set", "Amount=7"};
  };
  const auto rendersTo = [&reference](const std::string& name) {
    return [&reference, name](const fs::path& folder) {
      EXPECT_EQ(ReadFile(folder / name), reference) << name;
    };
  };
  const std::string longName = Name('o', 255, ".wav");
  const std::string longState = Name('s', 255, ".bin");
  const Case cases[] = {
      {"links planted at the names the old code wrote its temporaries under",
       [&](const fs::path& f, const fs::path& in) {
         WriteFile(f / "victim.txt", victim);
         fs::create_symlink(f / "victim.txt", f / "state.bin.partial");
         fs::create_symlink(f / "victim.txt", f / ".out.wav.XXXXXX");
         std::vector<std::string> args = render(in, f / "out.wav");
         args.insert(args.end(), {"--save-state", (f / "state.bin").string()});
         return args;
       },
       nullptr,
       nullptr,
       rendersTo("out.wav"),
       {"out.wav", "state.bin"}},
      {"links planted at the picture's old temporary names, process id included",
       [&](const fs::path& f, const fs::path&) {
         WriteFile(f / "victim.txt", victim);
         return std::vector<std::string>{"editor", (f / "editor.png").string()};
       },
       [](const fs::path& f, pid_t pid) {
         fs::create_symlink(f / "victim.txt", f / (".editor.png.tmp" + std::to_string(pid)));
         fs::create_symlink(f / "made-through-a-link.txt",
                            f / (".editor.png.tmp" + std::to_string(pid + 1)));
       },
       nullptr,
       [](const fs::path& f) {
         EXPECT_EQ(ReadFile(f / "editor.png").substr(1, 3), "PNG");
         EXPECT_FALSE(fs::exists(f / "made-through-a-link.txt"));
       },
       {"editor.png"}},
      {"an output without any write permission bit",
       [&](const fs::path& f, const fs::path& in) {
         WriteFile(f / "out.wav", "keep me");
         fs::permissions(f / "out.wav", fs::perms::owner_read | fs::perms::group_read);
         return render(in, f / "out.wav");
       },
       nullptr,
       "read-only",
       nullptr,
       {}},
      {"a state file without any write permission bit",
       [&](const fs::path& f, const fs::path& in) {
         WriteFile(f / "state.bin", "keep me");
         fs::permissions(f / "state.bin", fs::perms::owner_read);
         std::vector<std::string> args = render(in, f / "out.wav");
         args.insert(args.end(), {"--save-state", (f / "state.bin").string()});
         return args;
       },
       nullptr,
       "read-only",
       nullptr,
       {}},
      {"a picture without any write permission bit",
       [&](const fs::path& f, const fs::path&) {
         WriteFile(f / "editor.png", "keep me");
         fs::permissions(f / "editor.png", fs::perms::owner_read);
         return std::vector<std::string>{"editor", (f / "editor.png").string()};
       },
       nullptr,
       "read-only",
       nullptr,
       {}},
      {"the output is the input",
       [&](const fs::path&, const fs::path& in) { return render(in, in); },
       nullptr,
       "is the input",
       nullptr,
       {}},
      {"the output is a link to the input",
       [&](const fs::path& f, const fs::path& in) {
         fs::create_symlink(in, f / "out.wav");
         return render(in, f / "out.wav");
       },
       nullptr,
       "is the input",
       nullptr,
       {}},
      {"the output is a second name (hard link) of the input",
       [&](const fs::path& f, const fs::path& in) {
         fs::create_hard_link(in, f / "out.wav");
         return render(in, f / "out.wav");
       },
       nullptr,
       "is the input",
       nullptr,
       {}},
      {"the state file is the input",
       [&](const fs::path& f, const fs::path& in) {
         std::vector<std::string> args = render(in, f / "out.wav");
         args.insert(args.end(), {"--save-state", in.string()});
         return args;
       },
       nullptr,
       "is the input",
       nullptr,
       {}},
      {"the state file is the output, named another way",
       [&](const fs::path& f, const fs::path& in) {
         std::vector<std::string> args = render(in, f / "out.wav");
         args.insert(args.end(), {"--save-state", (f / "." / "out.wav").string()});
         return args;
       },
       nullptr,
       "is the output",
       nullptr,
       {}},
      {"the loaded state is the output",
       [&](const fs::path& f, const fs::path& in) {
         WriteFile(f / "out.wav", std::string(40, '\0'));
         std::vector<std::string> args = render(in, f / "out.wav");
         args.insert(args.end(), {"--load-state", (f / "out.wav").string()});
         return args;
       },
       nullptr,
       "is the output",
       nullptr,
       {}},
      {"the output is a folder",
       [&](const fs::path& f, const fs::path& in) {
         fs::create_directory(f / "out.wav");
         return render(in, f / "out.wav");
       },
       nullptr,
       "it is a folder",
       nullptr,
       {}},
      {"the state file is a pipe",
       [&](const fs::path& f, const fs::path& in) {
         mkfifo((f / "state.bin").c_str(), 0644);
         std::vector<std::string> args = render(in, f / "out.wav");
         args.insert(args.end(), {"--save-state", (f / "state.bin").string()});
         return args;
       },
       nullptr,
       "not a regular file",
       nullptr,
       {}},
      {"the output is a link loop",
       [&](const fs::path& f, const fs::path& in) {
         fs::create_symlink(f / "b.wav", f / "out.wav");
         fs::create_symlink(f / "out.wav", f / "b.wav");
         return render(in, f / "out.wav");
       },
       nullptr,
       "loop",
       nullptr,
       {}},
      {"output and state names of 255 bytes",
       [&](const fs::path& f, const fs::path& in) {
         std::vector<std::string> args = render(in, f / longName);
         args.insert(args.end(), {"--save-state", (f / longState).string()});
         return args;
       },
       nullptr,
       nullptr,
       [&](const fs::path& f) {
         rendersTo(longName)(f);
         EXPECT_EQ(fs::file_size(f / longState), 40u);
       },
       {longName, longState}},
      {"an input path of exactly 1024 bytes, with a different file at its first 1023",
       [&](const fs::path& f, const fs::path& in) {
         // Folders of 100-byte names down to the length needed.
         fs::path folder = f;
         while (folder.string().size() + 1 + 100 + 1 + 20 < 1024)
           folder /= std::string(100, 'd');
         fs::create_directories(folder);
         const size_t nameLength = 1024 - folder.string().size() - 1;
         const fs::path longInput = folder / Name('i', nameLength, ".wav");
         EXPECT_EQ(longInput.string().size(), 1024u);
         fs::copy_file(in, longInput);
         WriteInput(longInput.string().substr(0, 1023), 99);
         return render(longInput, f / "out.wav");
       },
       nullptr,
       nullptr,
       rendersTo("out.wav"),
       {"out.wav"}},
      {"an existing output keeps its permission bits",
       [&](const fs::path& f, const fs::path& in) {
         WriteFile(f / "out.wav", "earlier");
         chmod((f / "out.wav").c_str(), 0640);
         return render(in, f / "out.wav");
       },
       nullptr,
       nullptr,
       [&](const fs::path& f) {
         rendersTo("out.wav")(f);
         EXPECT_EQ(ModeOf(f / "out.wav"), 0640);
       },
       {"out.wav"}},
      {"a new output gets the usual permission bits",
       [&](const fs::path& f, const fs::path& in) { return render(in, f / "out.wav"); },
       nullptr,
       nullptr,
       [&](const fs::path& f) { EXPECT_EQ(ModeOf(f / "out.wav"), 0666 & ~CurrentUmask()); },
       {"out.wav"}},
      {"an output that is a link elsewhere: the link is replaced, its target left alone",
       [&](const fs::path& f, const fs::path& in) {
         WriteFile(f / "victim.txt", victim);
         fs::create_symlink(f / "victim.txt", f / "out.wav");
         return render(in, f / "out.wav");
       },
       nullptr,
       nullptr,
       [&](const fs::path& f) {
         EXPECT_FALSE(IsLink(f / "out.wav"));
         rendersTo("out.wav")(f);
       },
       {"out.wav"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path folder = mFolder / "case";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path input = folder / "in.wav";
    fs::copy_file(mInput, input);
    const std::vector<std::string> args = c.setUp(folder, input);
    const std::map<std::string, std::string> before = Snapshot(folder);

    murve2e::HostProcess process(args, {120, 0});
    if (c.beforeStart) c.beforeStart(folder, process.Pid());
    const std::map<std::string, std::string> planted = Snapshot(folder);
    const ProgramResult run = process.Wait();
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(Leftovers(folder), std::vector<std::string>{});
    std::map<std::string, std::string> after = Snapshot(folder);
    if (c.refusal) {
      EXPECT_EQ(run.exitCode, 1) << run.err;
      EXPECT_NE(run.err.find(c.refusal), std::string::npos) << run.err;
      EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
      EXPECT_EQ(after, before) << "a refused command changed a file";
    } else {
      EXPECT_EQ(run.exitCode, 0) << run.err;
      EXPECT_EQ(run.err, "");
      // Everything but the outputs is as it was, planted links included.
      std::map<std::string, std::string> expected = planted;
      for (const std::string& name : c.written) {
        EXPECT_TRUE(after.count(name)) << name << " was not written";
        expected.erase(name);
        after.erase(name);
      }
      EXPECT_EQ(after, expected) << "something else changed";
      if (c.check) c.check(folder);
    }
  }
}

// A WAV file's first `frames` frames as bytes, its header saying it holds
// `totalFrames`: the start of a file that is still arriving.
std::string StartOfWav(int totalFrames, int frames) {
  const fs::path file =
      murve2e::FreshFolder("hostile-start-" + std::to_string(getpid())) / "whole.wav";
  murve2e::WriteAudio(file,
                      {48000, SF_FORMAT_WAV | SF_FORMAT_PCM_16, murve2e::Noise(2, totalFrames, 5)});
  const std::string bytes = ReadFile(file);
  fs::remove_all(file.parent_path());
  return bytes.substr(0, bytes.size() - static_cast<size_t>(totalFrames - frames) * 4);
}

// A render stopped by a signal while it writes its output and its state:
// both temporaries go, nothing else appears, and the signal still ends it.
TEST_F(HostileFiles, ASignalWhileWritingLeavesNoTemporary) {
  // The input is a pipe that delivers the start of a file and then nothing:
  // the render waits for the rest with both temporaries open.
  const std::string start = StartOfWav(480000, 2000);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE}) {
    SCOPED_TRACE(strsignal(signal));
    const fs::path folder = mFolder / "case";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path pipe = folder / "in.wav";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    WriteFile(folder / "out.wav", "earlier");

    murve2e::HostProcess process({"render", pipe.string(), (folder / "out.wav").string(),
                                  "--save-state", (folder / "state.bin").string(), "--block", "1"},
                                 {120, 0});
    process.Start();
    // Read and write: never waits for the reader, which may fail to come.
    const int writer = open(pipe.c_str(), O_RDWR);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(write(writer, start.data(), start.size()), static_cast<ssize_t>(start.size()));
    // Both temporaries exist once the render has begun.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (FilesIn(folder).size() < 4 && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(FilesIn(folder).size(), 4u) << "the render did not begin";
    process.Signal(signal);
    const ProgramResult run = process.Wait();
    close(writer);
    EXPECT_EQ(run.signal, signal) << run.err;
    EXPECT_EQ(FilesIn(folder), (std::vector<std::string>{"in.wav", "out.wav"}));
    fs::remove(pipe);
    EXPECT_EQ(ReadFile(folder / "out.wav"), "earlier");
  }
}

// The same render twice gives the same bytes in every float container, also
// when the clock has moved on in between.
TEST_F(HostileFiles, TheSameRenderGivesTheSameBytes) {
  const std::vector<std::string> extensions = {"wav", "aiff", "caf", "w64", "rf64"};
  for (const char* round : {"first", "second"}) {
    for (const std::string& extension : extensions) {
      const fs::path out = mFolder / (std::string(round) + "." + extension);
      const ProgramResult run =
          murve2e::RunHost({"render", mInput.string(), out.string(), "--set", "Amount=5"});
      ASSERT_EQ(run.exitCode, 0) << run.err;
    }
    // Time stamps count whole seconds.
    if (std::string(round) == "first") std::this_thread::sleep_for(std::chrono::seconds(1));
  }
  for (const std::string& extension : extensions) {
    SCOPED_TRACE(extension);
    const std::string first = ReadFile(mFolder / ("first." + extension));
    EXPECT_GT(first.size(), 12000u * 2 * 4);
    EXPECT_EQ(first, ReadFile(mFolder / ("second." + extension)));
  }
}

// State files of every odd size: what fits a chunk is handed over with a
// warning when it is not the effect's 40 bytes; what cannot be a state file
// is refused from its size, without reading it.
TEST_F(HostileFiles, StateFilesOfOddSizes) {
  struct Case {
    uint64_t bytes;
    bool sparse;
    const char* says; // part of the one line on stderr; nullptr: silence
    int exitCode;
  };
  const Case cases[] = {
      {0, false, "holds 0 bytes, the effect's state 40", 0},
      {8, false, "holds 8 bytes, the effect's state 40", 0},
      {39, false, "holds 39 bytes, the effect's state 40", 0},
      {40, false, nullptr, 0},
      {41, false, "holds 41 bytes, the effect's state 40", 0},
      {64 * 1024, false, "holds 65536 bytes, the effect's state 40", 0},
      {64 * 1024 + 1, false, "too large", 1},
      {2'000'000'000, true, "too large", 1},
  };
  const fs::path output = mFolder / "out.wav";
  const unsigned long addressMiB = murve2e::Sanitized() ? 0 : 1024;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.bytes) + " bytes");
    const fs::path state = mFolder / "state.bin";
    fs::remove(state);
    if (c.sparse) {
      WriteFile(state, "");
      fs::resize_file(state, c.bytes); // no blocks: a hole
    } else {
      WriteFile(state, std::string(static_cast<size_t>(c.bytes), '\0'));
    }
    for (const bool compare : {false, true}) {
      SCOPED_TRACE(compare ? "state compare" : "render --load-state");
      fs::remove(output);
      const std::vector<std::string> args =
          compare ? std::vector<std::string>{"state", "compare", state.string()}
                  : std::vector<std::string>{"render", mInput.string(), output.string(),
                                             "--load-state", state.string()};
      const ProgramResult run = murve2e::RunHostBounded(args, {60, addressMiB});
      EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
      if (c.says) {
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
      } else {
        EXPECT_EQ(run.err, "");
      }
      if (!murve2e::Sanitized()) {
        EXPECT_LT(run.peakKilobytes, 100 * 1024);
      }
      if (compare && c.exitCode == 0) {
        EXPECT_EQ(run.out, "different\n"); // all zeros, "Bypass" 0: not a new instance's state
      }
      if (!compare) {
        EXPECT_EQ(fs::exists(output), c.exitCode == 0);
      }
    }
  }
}

// A disk that fills up while the state or the audio is written: one line,
// no output, no temporary. Needs a small file system of its own, mounted in a
// mount namespace of the test's own (root, or a user namespace).
TEST_F(HostileFiles, AFullDiskGivesOneLineAndLeavesNothing) {
  const fs::path small = mFolder / "small";
  fs::create_directories(small);
  struct Case {
    const char* name;
    std::string arguments;
    const char* says;
  };
  const std::string host = "'" + murve2e::HostProgram() + "'";
  const std::string in = "'" + mInput.string() + "'";
  const std::string s = "'" + small.string() + "'";
  const std::string out = "'" + (mFolder / "out.wav").string() + "'";
  const Case cases[] = {
      {"the state file", "render " + in + " " + out + " --save-state " + s + "/state.bin",
       "no space left"},
      {"the audio", "render " + in + " " + s + "/out.wav", "cannot write"},
      {"the picture", "editor " + s + "/editor.png", "no space left"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path err = mFolder / "stderr";
    const fs::path listing = mFolder / "listing";
    fs::remove(listing);
    const fs::path script = mFolder / "full-disk.sh";
    // Mount, fill, run, list what is left: all inside the namespace.
    WriteFile(script, "mount -t tmpfs -o size=256k tmpfs " + s + " || exit 200\n" +
                          "head -c 1048576 /dev/zero > " + s + "/fill 2>/dev/null\n" + host + " " +
                          c.arguments + " 2>'" + err.string() + "'\nrc=$?\nls -A " + s + " > '" +
                          listing.string() + "'\nexit $rc\n");
    const int status =
        std::system(("unshare -m sh '" + script.string() + "' >/dev/null 2>&1").c_str());
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (code == 200 || code == 127 || (code == 1 && !fs::exists(listing)))
      GTEST_SKIP() << "cannot mount a small file system here (needs unshare and tmpfs)";
    const std::string message = ReadFile(err);
    EXPECT_EQ(code, 1) << message;
    EXPECT_NE(message.find(c.says), std::string::npos) << message;
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
    EXPECT_EQ(ReadFile(listing), "fill\n");
    EXPECT_FALSE(fs::exists(mFolder / "out.wav"));
  }
}

} // namespace
