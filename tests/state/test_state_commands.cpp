// murv-host's state options and command, run as a user runs them: state saved
// by one render restores in another to the same sound, damaged state never
// yields non-finite audio, and bad state files get a clear error.
#include <sndfile.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// Result of one murv-host run: the exit status, or -1 when the process did not exit normally, and
// the full text it wrote to stdout and stderr.
struct CommandRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Reads the whole file in binary; a file that cannot be opened gives an empty string rather than
// an error.
std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The same bytes as ReadText, as a char vector for comparing with state data.
std::vector<char> ReadBytes(const fs::path& file) {
  const std::string text = ReadText(file);
  return std::vector<char>(text.begin(), text.end());
}

// A temporary stream creates or truncates the file and closes it at the end of the statement.
void WriteBytes(const fs::path& file, const std::vector<char>& bytes) {
  std::ofstream(file, std::ios::binary)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Writes each double's bit pattern least significant byte first, whatever the machine's byte
// order, so five values give the 40-byte layout that the saved state files hold.
std::vector<char> StateBytes(const std::vector<double>& values) {
  std::vector<char> bytes(values.size() * 8);
  for (size_t i = 0; i < values.size(); ++i) {
    uint64_t bits = 0;
    std::memcpy(&bits, &values[i], sizeof bits);
    for (int b = 0; b < 8; ++b)
      bytes[8 * i + static_cast<size_t>(b)] = static_cast<char>((bits >> (8 * b)) & 0xFF);
  }
  return bytes;
}

std::vector<double> DecodeState(const std::vector<char>& bytes) {
  // Rounds down to whole values: 43 bytes give five values and the last three bytes are ignored,
  // and fewer than 8 bytes give none.
  std::vector<double> values(bytes.size() / 8);
  for (size_t i = 0; i < values.size(); ++i) {
    uint64_t bits = 0;
    for (int b = 0; b < 8; ++b)
      bits |=
          static_cast<uint64_t>(static_cast<unsigned char>(bytes[8 * i + static_cast<size_t>(b)]))
          << (8 * b);
    std::memcpy(&values[i], &bits, sizeof bits);
  }
  return values;
}

// Interleaved float samples of an audio file.
std::vector<float> ReadAudio(const fs::path& file, int* channels = nullptr) {
  // libsndfile expects a zeroed SF_INFO when opening for reading, and it fills in the frames,
  // channels and rate.
  SF_INFO info{};
  SNDFILE* sf = sf_open(file.c_str(), SFM_READ, &info);
  // A non-fatal failure plus an empty result, so the callers' emptiness or size checks stop the
  // test.
  if (!sf) {
    ADD_FAILURE() << "cannot open " << file;
    return {};
  }
  // Samples are interleaved, so a stereo file of 22050 frames gives 44100 floats.
  std::vector<float> samples(static_cast<size_t>(info.frames * info.channels));
  EXPECT_EQ(sf_readf_float(sf, samples.data(), info.frames), info.frames);
  sf_close(sf);
  if (channels) *channels = info.channels;
  return samples;
}

// Each test gets its own folder in the system temp directory, named after the test, with a freshly
// written input file.
class StateCommands : public ::testing::Test {
protected:
  void SetUp() override {
    folder = fs::temp_directory_path() /
             ("murv-state-" +
              std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears leftovers, including a folder kept by an earlier failing run.
    fs::remove_all(folder);
    fs::create_directories(folder);
    input = folder / "in.wav";
    WriteInput(input);
  }
  void TearDown() override {
    // A failing test leaves its folder, outputs and captured stderr in place to look at.
    if (!HasFailure()) fs::remove_all(folder);
  }

  // Half a second of stereo: a sweep on the left, noise on the right, loud
  // enough for the enhancer's non-linearity to matter.
  static void WriteInput(const fs::path& file) {
    SF_INFO info{};
    info.samplerate = 44100;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* sf = sf_open(file.c_str(), SFM_WRITE, &info);
    ASSERT_NE(sf, nullptr);
    // A fixed seed, so every run writes the same input.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> noise(-0.5f, 0.5f);
    std::vector<float> samples;
    // 22050 frames at 44100 Hz is half a second. The left channel's phase 2π(100 + 4000t)t gives a
    // frequency of 100 + 8000t Hz, rising from 100 Hz to 4100 Hz. Samples are pushed left then
    // right, which interleaves them.
    for (int n = 0; n < 22050; ++n) {
      const double t = n / 44100.0;
      samples.push_back(static_cast<float>(0.8 * std::sin(2 * M_PI * (100 + 4000 * t) * t)));
      samples.push_back(noise(random));
    }
    ASSERT_EQ(sf_writef_float(sf, samples.data(), 22050), 22050);
    sf_close(sf);
  }

  // Runs the host through the shell with the arguments as given, sending stdout and stderr to
  // files in the test folder that are read back afterwards; each run overwrites the previous run's
  // captures.
  CommandRun Host(const std::string& arguments) {
    const fs::path out = folder / "stdout.txt";
    const fs::path err = folder / "stderr.txt";
    const std::string command = std::string("'") + MURV_HOST + "' " + arguments + " >'" +
                                out.string() + "' 2>'" + err.string() + "'";
    const int status = std::system(command.c_str());
    CommandRun run;
    // std::system returns a wait status; WEXITSTATUS applies only when the process exited, and
    // otherwise -1 is reported.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = ReadText(out);
    run.err = ReadText(err);
    return run;
  }

  // Single quotes keep spaces in temp paths from splitting arguments in the shell.
  std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

  fs::path folder;
  fs::path input;
};

// For each deliverable, a render with settings saves its state, and a second render loads it and
// must produce exactly the same samples. A render with defaults must then differ, so the match
// does not come from two default renders.
TEST_F(StateCommands, SavedStateRestoresToTheSameSound) {
  for (const char* plugin : {MURV_DELIVERABLE_MAC, MURV_DELIVERABLE_WIN}) {
    SCOPED_TRACE(plugin);
    const fs::path first = folder / "first.wav";
    const fs::path second = folder / "second.wav";
    const fs::path state = folder / "state.bin";
    const std::string plug = " --plugin '" + std::string(plugin) + "'";
    CommandRun run =
        Host("render " + Quoted(input) + " " + Quoted(first) + plug +
             " --set Amount=7.5 --set Area=80 --set Mix=60 --set Volume=-4.5 --save-state " +
             Quoted(state));
    ASSERT_EQ(run.exitCode, 0) << run.err;

    // The file holds the chunk's data: five little-endian doubles.
    const std::vector<char> saved = ReadBytes(state);
    ASSERT_EQ(saved.size(), 40u);
    const std::vector<double> values = DecodeState(saved);
    // Bypass is not set on the command line, so 1 here is the value the instance starts with.
    const std::vector<double> expected = {7.5, 80, 60, -4.5, 1};
    for (size_t i = 0; i < values.size(); ++i)
      EXPECT_NEAR(values[i], expected[i], 1e-9) << "value " << i;

    run = Host("render " + Quoted(input) + " " + Quoted(second) + plug + " --load-state " +
               Quoted(state));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<float> a = ReadAudio(first);
    const std::vector<float> b = ReadAudio(second);
    ASSERT_EQ(a.size(), b.size());
    ASSERT_FALSE(a.empty());
    // The samples must be bitwise identical, not merely close.
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0)
        << "the restored render differs";
    // And the state is not the default one: the default render sounds different.
    const fs::path plain = folder / "plain.wav";
    ASSERT_EQ(Host("render " + Quoted(input) + " " + Quoted(plain) + plug).exitCode, 0);
    const std::vector<float> c = ReadAudio(plain);
    ASSERT_EQ(c.size(), a.size());
    EXPECT_NE(std::memcmp(a.data(), c.data(), a.size() * sizeof(float)), 0);
  }
}

// Although --set comes before --load-state on the command line, the setting wins: the saved state
// holds Amount 2 and the file's other four values.
TEST_F(StateCommands, LoadedStateComesBeforeTheSettings) {
  const fs::path state = folder / "state.bin";
  const fs::path saved = folder / "saved.bin";
  WriteBytes(state, StateBytes({7, 20, 30, -3, 0}));
  const CommandRun run =
      Host("render " + Quoted(input) + " " + Quoted(folder / "out.wav") +
           " --set Amount=2 --load-state " + Quoted(state) + " --save-state " + Quoted(saved));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<double> values = DecodeState(ReadBytes(saved));
  const std::vector<double> expected = {2, 20, 30, -3, 0};
  ASSERT_EQ(values.size(), expected.size());
  for (size_t i = 0; i < values.size(); ++i)
    EXPECT_NEAR(values[i], expected[i], 1e-9) << "value " << i;
}

TEST_F(StateCommands, ShortAndLongFilesRestoreLikeShortAndLongChunks) {
  // A new instance holds 0, 50, 100, 0, 1; the file's values are 7, 70, 20, -6, 0.
  struct Case {
    int values;
    int extraBytes;
    std::vector<double> expected;
  };
  // The same read rule as the chunk restore, with the file length as the size. The first missing
  // value falls back to 0 and later ones keep the new instance's values; half values and negative
  // sizes cannot be expressed as a file.
  const Case cases[] = {
      {5, 8, {7, 70, 20, -6, 0}}, // 48 bytes: the tail is ignored
      {4, 0, {7, 70, 20, -6, 0}}, // 32 bytes: Bypass runs out and becomes 0
      {3, 0, {7, 70, 20, 0, 1}},  // 24 bytes: Volume 0 dB, Bypass kept
      {0, 0, {0, 50, 100, 0, 1}}, // empty: Amount 0, the rest kept
  };
  const std::vector<double> stored = {7, 70, 20, -6, 0};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.values) + " values + " + std::to_string(c.extraBytes));
    std::vector<char> bytes = StateBytes({stored.begin(), stored.begin() + c.values});
    // Bytes of 0x7F past the values, for the long case.
    bytes.insert(bytes.end(), static_cast<size_t>(c.extraBytes), '\x7F');
    const fs::path state = folder / "state.bin";
    const fs::path saved = folder / "saved.bin";
    WriteBytes(state, bytes);
    const CommandRun run =
        Host("render " + Quoted(input) + " " + Quoted(folder / "out.wav") + " --load-state " +
             Quoted(state) + " --save-state " + Quoted(saved));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<double> values = DecodeState(ReadBytes(saved));
    ASSERT_EQ(values.size(), c.expected.size());
    for (size_t i = 0; i < values.size(); ++i)
      EXPECT_NEAR(values[i], c.expected[i], 1e-9) << "value " << i;
  }
}

// Every damaged state must still render with exit code 0 and finite samples only: non-numbers,
// infinities, huge and subnormal values, too few bytes, odd sizes and random bytes.
TEST_F(StateCommands, DamagedStateNeverYieldsNonFiniteAudio) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const double tiny = std::numeric_limits<double>::denorm_min();
  std::vector<std::vector<char>> damaged = {
      StateBytes({nan, nan, nan, nan, nan}),
      StateBytes({inf, -inf, inf, inf, -inf}),
      StateBytes({-inf, inf, -inf, -inf, inf}),
      StateBytes({1e308, -1e308, 1e308, 1e308, 1e308}),
      StateBytes({tiny, -tiny, tiny, -tiny, tiny}),
      StateBytes({10, nan, 0, 18, 1}),
      StateBytes({10, 100}),
      {},
      {'\x01', '\x02', '\x03'},
      std::vector<char>(40, '\xFF'),
      std::vector<char>(1000, '\x7F'),
  };
  std::mt19937 random(11);
  // Three random states of 40, 49 and 58 bytes, the last two not a whole number of values; seed 11
  // keeps them the same on every run.
  for (int i = 0; i < 3; ++i) {
    std::vector<char> bytes(40 + static_cast<size_t>(i) * 9);
    for (char& b : bytes)
      b = static_cast<char>(random() & 0xFF);
    damaged.push_back(bytes);
  }
  for (size_t k = 0; k < damaged.size(); ++k) {
    SCOPED_TRACE("state " + std::to_string(k));
    const fs::path state = folder / ("damaged" + std::to_string(k) + ".bin");
    const fs::path output = folder / ("out" + std::to_string(k) + ".wav");
    WriteBytes(state, damaged[k]);
    const CommandRun run =
        Host("render " + Quoted(input) + " " + Quoted(output) + " --load-state " + Quoted(state));
    // ASSERT stops at the first state that fails, and SCOPED_TRACE names its index.
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<float> samples = ReadAudio(output);
    ASSERT_FALSE(samples.empty());
    for (float s : samples)
      ASSERT_TRUE(std::isfinite(s));
  }
}

// Each bad path must make the render fail with a non-zero exit, a single line on stderr containing
// the expected text, and no output file left behind.
TEST_F(StateCommands, UnusableStateFilesGetAClearError) {
  const fs::path output = folder / "out.wav";
  struct Case {
    std::string arguments;
    std::string message; // part of the one line on stderr
  };
  const Case cases[] = {
      {"--load-state " + Quoted(folder / "missing.bin"), "missing.bin"},
      {"--load-state " + Quoted(folder), "it is a folder"},
      {"--save-state " + Quoted(folder / "no-such-folder" / "state.bin"), "state.bin"},
      {"--save-state " + Quoted(folder), "state file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const CommandRun run =
        Host("render " + Quoted(input) + " " + Quoted(output) + " " + c.arguments);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    // Exactly one newline means one message and no further diagnostics.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_FALSE(fs::exists(output)) << "an output was left behind";
  }
}

// "state compare" compares a state file with an instance given the --set options, printing "equal"
// or "different" and exiting 0 either way. The file here holds Amount 7 and Volume -3 with Area
// 50, Mix 100 and Bypass 1.
TEST_F(StateCommands, CompareAnswersEqualOrDifferent) {
  const fs::path state = folder / "state.bin";
  WriteBytes(state, StateBytes({7, 50, 100, -3, 1}));
  const fs::path shortState = folder / "short.bin";
  WriteBytes(shortState, StateBytes({0, 50, 100, 0}));
  struct Case {
    std::string arguments;
    std::string answer;
  };
  const Case cases[] = {
      {Quoted(state), "different\n"},
      {Quoted(state) + " --set Amount=7 --set Volume=-3", "equal\n"},
      {"--set Amount=7 --set Volume=-3 " + Quoted(state) + " --plugin '" MURV_DELIVERABLE_WIN "'",
       "equal\n"},
      {Quoted(state) + " --set Amount=7 --set Volume=-3.0001", "different\n"},
      {Quoted(shortState), "different\n"}, // fewer than five values
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const CommandRun run = Host("state compare " + c.arguments);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, c.answer);
  }
  // A missing file, a --set without a value, an unknown parameter name and no arguments at all
  // must each fail, with nothing on stdout and a message on stderr.
  for (const std::string& bad : {Quoted(folder / "missing.bin"), Quoted(state) + " --set Amount",
                                 Quoted(state) + " --set Depth=1", std::string("")}) {
    SCOPED_TRACE(bad);
    const CommandRun run = Host("state compare " + bad);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.out.empty()) << run.out;
    EXPECT_FALSE(run.err.empty());
  }
}

} // namespace
