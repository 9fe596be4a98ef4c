// Rendering through the built deliverables: the golden data through the host
// library, the values of --set as the effects take them, and murv-host render
// run as a separate program.

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include "AAX_Errors.h"
#include "E2EAudio.h"
#include "E2ESupport.h"
#include "host/HostError.h"
#include "host/Instance.h"
#include "host/ParameterSettings.h"
#include "host/PluginModule.h"
#include "tests/process/process_golden.h"

namespace fs = std::filesystem;

namespace {

using murve2e::AudioFile;
using murve2e::Channels;
using murve2e::FilesIn;
using murve2e::Noise;
using murve2e::ReadAudio;
using murve2e::WriteAudio;

const char* const kFlavours[] = {MURV_DELIVERABLE_MAC, MURV_DELIVERABLE_WIN};

std::unique_ptr<murvhost::Instance> MakeInstance(const std::shared_ptr<murvhost::PluginModule>& m,
                                                 int channels, float rate) {
  return murvhost::Instance::CreateForChannels(m, channels, rate);
}

// Renders `in` in calls of `block` frames (the last one shorter).
Channels RenderInProcess(murvhost::Instance& instance, const Channels& in, int block) {
  // The frame count comes from the first channel. So `in` must not be empty, and every channel
  // must be at least that long.
  const size_t frames = in[0].size();
  // The output has the same shape as the input and starts at zero, so any frame a Render call
  // skips stays silent.
  Channels out(in.size(), std::vector<float>(frames));
  for (size_t start = 0; start < frames; start += static_cast<size_t>(block)) {
    // For 1000 frames with a block of 300, the calls are 300, 300, 300 and then 100 frames. The
    // min keeps the last call inside the buffers.
    const int count = static_cast<int>(std::min<size_t>(block, frames - start));
    // The pointer arrays are rebuilt for each call, because each call starts `start` frames into
    // every channel.
    std::vector<const float*> inPtrs;
    std::vector<float*> outPtrs;
    for (size_t c = 0; c < in.size(); ++c) {
      inPtrs.push_back(in[c].data() + start);
      outPtrs.push_back(out[c].data() + start);
    }
    // Each call writes straight into `out` at the same offset it reads from, so the rendered
    // blocks land end to end.
    instance.Render(inPtrs.data(), outPtrs.data(), count);
  }
  return out;
}

// Replays every golden case through both deliverables. It applies the recorded changes before each
// block and renders blocks of the recorded sizes. It then checks single recorded samples and a
// hash of the whole narrowed output.
TEST(RenderDeliverables, GoldenDataAfterNarrowing) {
  const auto cases = murv::test::LoadProcessGolden(MURV_PROCESS_GOLDEN_FILE);
  ASSERT_FALSE(cases.empty());
  for (const char* path : kFlavours) {
    SCOPED_TRACE(path);
    const auto module = murvhost::PluginModule::Load(path);
    for (const auto& golden : cases) {
      SCOPED_TRACE(golden.name);
      // A fresh instance for each case, so no parameter or effect state carries from one case into
      // the next.
      auto instance = MakeInstance(module, golden.channels, golden.rate);
      std::vector<float> in0, in1;
      golden.MakeInput(in0, in1);
      const int total = golden.TotalFrames();
      // Two output channels are allocated whatever the case's channel count, so the two-pointer
      // array below always points into real buffers.
      Channels out(2, std::vector<float>(static_cast<size_t>(total)));
      // `offset` moves through all the buffers block by block and ends at the case's total frame
      // count.
      int offset = 0;
      // A block's changes go in before that block renders, the order the golden data records them
      // in.
      for (const auto& block : golden.blocks) {
        for (const auto& change : block.changes)
          ASSERT_EQ(instance->UpdateParameter(change.id, change.normalized), AAX_SUCCESS);
        // Empty calls included: they reach ProcessBlock with a count of 0.
        const float* inPtrs[2] = {in0.data() + offset, in1.data() + offset};
        // Both pointers move by the same offset, so each block starts exactly where the last one
        // stopped.
        float* outPtrs[2] = {out[0].data() + offset, out[1].data() + offset};
        instance->Render(inPtrs, outPtrs, block.frames);
        offset += block.frames;
      }
      // Folds the narrowed output bits into one running value in frame order. For stereo cases,
      // left then right within each frame, so the channel order is part of the hash.
      uint64_t hash = murv::test::kFnvStart;
      for (int n = 0; n < total; ++n) {
        hash = murv::test::Fnv(hash, murv::test::OutputBits(out[0][n]));
        // Mono cases hash channel 0 only. The second output buffer is then never part of the
        // result.
        if (golden.channels == 2) hash = murv::test::Fnv(hash, murv::test::OutputBits(out[1][n]));
      }
      // The records name single frames of channel 0 whose narrowed bits must match exactly. The
      // ASSERT ends the case at the first mismatch, before the hash is compared.
      for (const auto& record : golden.records)
        ASSERT_EQ(murv::test::OutputBits(out[0][record.frame]), record.out0Narrow)
            << "frame " << record.frame;
      // The hash covers every frame, including all the ones the records leave out.
      EXPECT_EQ(hash, golden.hash32);
    }
  }
}

// ---- --set values ----

// The parameters' ranges as the effect declares them. The normalised value
// of a text is worked out here from the range and the value the text stands
// for, not through the effect's or the host's conversion.
struct DeclaredRange {
  // The name exactly as --set takes it and as the effect reports it.
  const char* name;
  // The value that maps to normalised 0.
  double min;
  // The value that maps to normalised 1. max - min is the divisor in the test below, so it is
  // never equal to min here.
  double max;
};
// Amount "7.25" becomes (7.25 - 0) / 10 = 0.725.
constexpr DeclaredRange kAmount{"Amount", 0.0, 10.0};
constexpr DeclaredRange kArea{"Area", 0.0, 100.0};
constexpr DeclaredRange kMix{"Mix", 0.0, 100.0};
// Volume "-3" becomes (-3 + 18) / 36 = 15 / 36, about 0.4167.
constexpr DeclaredRange kVolume{"Volume", -18.0, 18.0};
// Over 0 to 1 the normalised value equals the rounded value itself.
constexpr DeclaredRange kBypass{"Bypass", 0.0, 1.0};

// For every row, the resolver must return the parameter's own id and exactly (value - min) / (max
// - min). EXPECT_EQ on doubles makes its arithmetic match this expression bit for bit.
TEST(SetValues, TextsBecomeTheEffectsNormalisedValues) {
  struct Row {
    DeclaredRange parameter;
    const char* text;
    double value; // the parameter's value the text stands for
  };
  // The rows cover bare numbers, trailing zeros, the unit with and without a space, and the
  // subnormal 1e-320, which must still count as a number.
  const Row rows[] = {
      {kAmount, "0", 0.0},
      {kAmount, "10", 10.0},
      {kAmount, "5", 5.0},
      {kAmount, "7.25", 7.25},
      {kAmount, "10.00", 10.0},
      {kAmount, "1e-320", 1e-320},
      {kArea, "0%", 0.0},
      {kArea, "100", 100.0},
      {kArea, "70", 70.0},
      {kArea, "70%", 70.0},
      {kArea, "33.3 %", 33.3},
      {kMix, "80.00%", 80.0},
      {kMix, "55", 55.0},
      {kMix, "100%", 100.0},
      {kVolume, "-18dB", -18.0},
      {kVolume, "18", 18.0},
      {kVolume, "-3", -3.0},
      {kVolume, "-3dB", -3.0},
      {kVolume, "-4.5 dB", -4.5},
      {kVolume, "-3.0001", -3.0001},
      {kBypass, "0", 0.0},
      {kBypass, "1", 1.0},
      {kBypass, "1.00", 1.0},
      // A whole-number parameter rounds to the nearest, halves up.
      {kBypass, "0.6", 1.0},
      {kBypass, "0.5", 1.0},
      {kBypass, "0.4", 0.0},
  };
  for (const char* path : kFlavours) {
    const auto module = murvhost::PluginModule::Load(path);
    // One instance per flavour serves every row.
    auto instance = MakeInstance(module, 2, 48000.0f);
    for (const Row& row : rows) {
      // The trace names the flavour, the parameter and the text, so a failure points at one row.
      SCOPED_TRACE(std::string(path) + " " + row.parameter.name + "=" + row.text);
      const murvhost::ResolvedSetting resolved =
          murvhost::ResolveParameterSetting(*instance, {row.parameter.name, row.text});
      // The dereference relies on the lookup finding every declared name.
      EXPECT_EQ(resolved.id, *instance->FindParameterByName(row.parameter.name));
      // Mix "80.00%" must give (80 - 0) / 100 = 0.8, as this double expression computes it.
      EXPECT_EQ(resolved.normalized,
                (row.value - row.parameter.min) / (row.parameter.max - row.parameter.min));
    }
    // The host's own switch takes its texts, in any case.
    EXPECT_EQ(murvhost::ResolveParameterSetting(*instance, {"Master Bypass", "ON"}).normalized,
              1.0);
    // "bypass" gives the normalised 0 end of this switch and "ON" the 1 end.
    EXPECT_EQ(murvhost::ResolveParameterSetting(*instance, {"Master Bypass", "bypass"}).normalized,
              0.0);
  }
}

// Each bad text must throw HostError whose what() is the whole expected message. A call that
// returns normally is reported as "taken".
TEST(SetValues, BadTextsGetOneLine) {
  // In the messages, real-valued ranges carry two decimals and the parameter's unit, while Bypass
  // shows none. The unknown-name message lists every parameter, the host's switch first.
  const struct {
    const char* name;
    const char* value;
    const char* message;
  } rows[] = {
      {"Volume", "19", "--set Volume=19: outside the range of \"Volume\", -18.00dB to 18.00dB"},
      {"Volume", "-18.5dB",
       "--set Volume=-18.5dB: outside the range of \"Volume\", -18.00dB to 18.00dB"},
      {"Amount", "-0.1", "--set Amount=-0.1: outside the range of \"Amount\", 0.00 to 10.00"},
      {"Mix", "200%", "--set Mix=200%: outside the range of \"Mix\", 0.00% to 100.00%"},
      // Rounding does not bring a number back into the range.
      {"Bypass", "1.6", "--set Bypass=1.6: outside the range of \"Bypass\", 0 to 1"},
      {"Bypass", "-0.4", "--set Bypass=-0.4: outside the range of \"Bypass\", 0 to 1"},
      {"Amount", "loud", "--set Amount=loud: \"loud\" is not a number"},
      {"Amount", "", "--set Amount=: \"\" is not a number"},
      {"Amount", "nan", "--set Amount=nan: \"nan\" is not a number"},
      {"Amount", "inf", "--set Amount=inf: \"inf\" is not a number"},
      {"Volume", "-1e999", "--set Volume=-1e999: \"-1e999\" is not a number"},
      {"Amount", "5 5", "--set Amount=5 5: \"5 5\" is not a number"},
      // Only the parameter's own unit, and only after the number.
      {"Amount", "5%", "--set Amount=5%: \"5%\" is not a number"},
      {"Area", "5dB", "--set Area=5dB: \"5dB\" is not a number"},
      {"Volume", "dB3", "--set Volume=dB3: \"dB3\" is not a number"},
      {"Volume", "3dBs", "--set Volume=3dBs: \"3dBs\" is not a number"},
      {"Master Bypass", "off",
       "--set Master Bypass=off: not a value of \"Master Bypass\" (it takes \"bypass\" or "
       "\"on\")"},
      {"Drive", "3",
       "--set Drive=3: the effect has no parameter \"Drive\" (it has \"Master Bypass\", "
       "\"Amount\", \"Area\", \"Mix\", \"Volume\", \"Bypass\")"},
  };
  for (const char* path : kFlavours) {
    const auto module = murvhost::PluginModule::Load(path);
    // A mono instance at 44100 Hz serves every row.
    auto instance = MakeInstance(module, 1, 44100.0f);
    for (const auto& row : rows) {
      SCOPED_TRACE(std::string(path) + " " + row.name + "=" + row.value);
      // Only HostError is caught. Any other exception escapes to gtest and fails the test.
      try {
        murvhost::ResolveParameterSetting(*instance, {row.name, row.value});
        ADD_FAILURE() << "taken";
      } catch (const murvhost::HostError& error) {
        // STREQ compares the entire message, so wording, quoting and range formatting all count.
        EXPECT_STREQ(error.what(), row.message);
      }
    }
  }
}

// ---- murv-host render ----

class RenderCommand : public ::testing::Test {
protected:
  // The folder name joins the process id and the test name. Concurrent processes and separate
  // tests therefore each get their own folder.
  void SetUp() override {
    mFolder = murve2e::FreshFolder("render-" + std::to_string(getpid()) + "-" +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  // Every file these tests create lives under mFolder, so removing it clears up after each test.
  void TearDown() override { fs::remove_all(mFolder); }
  // The scratch folder of the current test, set in SetUp and removed in TearDown.
  fs::path mFolder;
};

// Runs the host as a separate program. Its output file must hold exactly the samples of an
// in-process render with the same settings and block size.
TEST_F(RenderCommand, MatchesTheInProcessRenderBitForBit) {
  struct Row {
    const char* plugin;
    int channels;
    int rate;
    int inputFormat;
    const char* output;
    int block; // 0: the default
  };
  // The rows vary the flavour, channel count, rate, input and output containers and block size.
  const Row rows[] = {
      {MURV_DELIVERABLE_MAC, 2, 48000, SF_FORMAT_WAV | SF_FORMAT_FLOAT, "out.wav", 0},
      {MURV_DELIVERABLE_WIN, 1, 44100, SF_FORMAT_WAV | SF_FORMAT_FLOAT, "out.aiff", 300},
      {MURV_DELIVERABLE_MAC, 1, 22050, SF_FORMAT_AIFF | SF_FORMAT_FLOAT, "mono.caf", 1000},
  };
  // Amount 7, Area 70, Mix 80, Volume -3 dB, then the effect switched off and on.
  const std::vector<std::string> settings = {"Amount=7",  "Area=70",  "Mix=80",
                                             "Volume=-3", "Bypass=0", "Bypass=1"};
  // The expected normalised values, worked out by hand from the declared ranges and paired in
  // order with the settings above. Bypass is set to 0 and then to 1, so the effect ends up on.
  const std::vector<std::pair<std::string, double>> changes = {
      {"1", 7.0 / 10.0},           {"2", 70.0 / 100.0}, {"3", 80.0 / 100.0},
      {"4", (-3.0 + 18.0) / 36.0}, {"5", 0.0},          {"5", 1.0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.plugin) + " " + row.output);
    // Two seconds plus 77 frames leaves a short final block. At 48000 Hz with the default of 512
    // that is 96077 frames: 187 full blocks and 333 left over. At 44100 Hz with 300 it is 294
    // blocks and 77 left over.
    AudioFile input{row.rate, row.inputFormat, Noise(row.channels, 2 * row.rate + 77, 31)};
    // The input's name carries no audio extension, only its contents mark it as WAV or AIFF.
    const fs::path inPath = mFolder / "in.audio";
    WriteAudio(inPath, input);
    std::vector<std::string> args = {"render", inPath.string(), (mFolder / row.output).string(),
                                     "--plugin", row.plugin};
    // Each setting becomes its own --set pair, in list order.
    for (const std::string& setting : settings) {
      args.push_back("--set");
      args.push_back(setting);
    }
    // A block of 0 leaves --block out, so the host's default applies. The in-process side then
    // uses 512.
    if (row.block) {
      args.push_back("--block");
      args.push_back(std::to_string(row.block));
    }
    const auto run = murve2e::RunHost(args);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, ""); // no progress line when stderr is not a terminal

    const auto output = ReadAudio(mFolder / row.output);
    ASSERT_TRUE(output);
    // Only the subformat bits are compared, so the container chosen from the output's extension
    // may be WAV, AIFF or CAF.
    EXPECT_EQ(output->format & SF_FORMAT_SUBMASK, SF_FORMAT_FLOAT);
    EXPECT_EQ(output->rate, row.rate);
    ASSERT_EQ(output->channels.size(), input.channels.size());
    // The length is checked on channel 0, and the memcmp below reads that many samples from every
    // output channel.
    ASSERT_EQ(output->channels[0].size(), input.channels[0].size());

    const auto module = murvhost::PluginModule::Load(row.plugin);
    auto instance = MakeInstance(module, row.channels, static_cast<float>(row.rate));
    // The changes go in before any audio, in the same order as the --set list.
    for (const auto& [id, normalized] : changes)
      ASSERT_EQ(instance->UpdateParameter(id, normalized), AAX_SUCCESS);
    const Channels expected =
        RenderInProcess(*instance, input.channels, row.block ? row.block : 512);
    // memcmp compares raw bits, so even -0.0 against 0.0 counts as a difference.
    for (size_t c = 0; c < expected.size(); ++c)
      EXPECT_EQ(std::memcmp(expected[c].data(), output->channels[c].data(),
                            expected[c].size() * sizeof(float)),
                0)
          << "channel " << c;
    // The effect did something: the output is not the input.
    EXPECT_NE(std::memcmp(expected[0].data(), input.channels[0].data(), 64 * sizeof(float)), 0);
  }
}

// Numbers too small for a normal double are numbers still, and come out as
// the values they round to.
TEST_F(RenderCommand, TinyValuesAreNumbers) {
  const fs::path input = mFolder / "in.wav";
  // 4000 frames of stereo noise at 48000 Hz as 32-bit float WAV.
  WriteAudio(input, {48000, SF_FORMAT_WAV | SF_FORMAT_FLOAT, Noise(2, 4000, 8)});
  // Runs render without --plugin and returns the output file's raw bytes, so headers as well as
  // samples must agree.
  const auto render = [&](const std::string& name, const std::vector<std::string>& settings) {
    std::vector<std::string> args = {"render", input.string(), (mFolder / name).string()};
    for (const std::string& setting : settings)
      args.insert(args.end(), {"--set", setting});
    const auto run = murve2e::RunHost(args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return murve2e::ReadFile(mFolder / name);
  };
  // Each text holds a subnormal double. The rendered bytes must equal those of exact zeros below.
  const std::string tiny = render("tiny.wav", {"Amount=1e-320", "Volume=-1e-320", "Mix=5e-324"});
  // Volume 0 is the middle of -18 to 18, not its lower end.
  const std::string zero = render("zero.wav", {"Amount=0", "Volume=0", "Mix=0"});
  // A non-empty result stops two failed renders from comparing equal as empty strings.
  EXPECT_FALSE(tiny.empty());
  EXPECT_EQ(tiny, zero);
}

// Every bad run must exit non-zero and write one stderr line containing the row's fragment. It
// must also leave the folder's listing as it was.
TEST_F(RenderCommand, BadInputLeavesNoOutput) {
  const fs::path stereo = mFolder / "stereo.wav";
  const fs::path surround = mFolder / "surround.wav";
  const fs::path notAudio = mFolder / "notes.wav";
  // A valid 16-bit stereo input. Most rows change only one other thing against it.
  WriteAudio(stereo, {48000, SF_FORMAT_WAV | SF_FORMAT_PCM_16, Noise(2, 1000, 3)});
  WriteAudio(surround, {48000, SF_FORMAT_WAV | SF_FORMAT_FLOAT, Noise(3, 1000, 4)});
  murve2e::WriteFile(notAudio, "not a sound\n");
  // A WAV file whose header gives a sample rate of 0 (bytes 24 to 27).
  const fs::path rateZero = mFolder / "rate0.wav";
  std::string bytes = murve2e::ReadFile(stereo);
  // Confirms the fmt chunk starts at byte 12. Bytes 24 to 27 are then that chunk's sample-rate
  // field.
  ASSERT_EQ(bytes.substr(12, 4), "fmt ");
  // Four zero bytes overwrite the rate and nothing else in the file.
  bytes.replace(24, 4, std::string(4, '\0'));
  murve2e::WriteFile(rateZero, bytes);
  const fs::path folderInput = mFolder / "folder.wav";
  // A folder that carries an audio file name.
  fs::create_directory(folderInput);
  // Two links that point at each other, so resolving either one never reaches a file.
  fs::create_symlink(mFolder / "loop2.wav", mFolder / "loop1.wav");
  fs::create_symlink(mFolder / "loop1.wav", mFolder / "loop2.wav");
  // One output path shared by the rows; none of them may create it.
  const std::string out = (mFolder / "out.wav").string();
  struct Row {
    std::vector<std::string> args;
    const char* message; // a part of the one line on stderr
  };
  // Each row gives an input, an output and any options. The empty option values check that the
  // message names the missing value.
  const Row rows[] = {
      {{(mFolder / "missing.wav").string(), out}, "cannot read"},
      {{notAudio.string(), out}, "cannot read"},
      {{surround.string(), out}, "3 channels"},
      {{stereo.string(), out, "--set", "Drive=3"}, "no parameter \"Drive\""},
      {{stereo.string(), out, "--set", "Amount=loud"}, "not a number"},
      {{stereo.string(), out, "--set", "Amount=nan"}, "not a number"},
      {{stereo.string(), out, "--set", "Amount"}, "NAME=VALUE"},
      {{stereo.string(), out, "--set", "Volume=19"}, "outside the range"},
      {{stereo.string(), out, "--set", "Amount=5", "--set", "Area=x"}, "not a number"},
      {{stereo.string(), out, "--block", "0"}, "--block"},
      {{stereo.string(), out, "--block", "-5"}, "--block"},
      {{stereo.string(), out, "--block", ""}, "--block: a number is needed"},
      {{stereo.string(), out, "--save-state", ""}, "--save-state: a file name is needed"},
      {{rateZero.string(), out}, "a sample rate of 0 Hz"},
      {{folderInput.string(), out}, "it is a folder"},
      {{(mFolder / "loop1.wav").string(), out}, "a loop of symbolic links"},
      {{stereo.string(), (mFolder / "out.flac").string()}, "32-bit float"},
      {{stereo.string(), (mFolder / "out.unknown").string()}, "extension"},
      {{stereo.string(), (mFolder / "no-such-folder" / "out.wav").string()}, "cannot write"},
      {{stereo.string(), out, "--plugin", mFolder.string()}, ".aaxplugin"},
  };
  // The listing is taken after every fixture exists, so anything a run creates shows up as a
  // difference.
  const std::vector<std::string> before = FilesIn(mFolder);
  for (const Row& row : rows) {
    std::vector<std::string> args = {"render"};
    args.insert(args.end(), row.args.begin(), row.args.end());
    // The trace shows the output path and, when options follow, the first option and the last
    // argument.
    SCOPED_TRACE(args[2] + " " + (args.size() > 3 ? args[3] + " " + args.back() : ""));
    const auto run = murve2e::RunHost(args);
    EXPECT_NE(run.exitCode, 0);
    // Only a fragment is fixed per row, so the test searches the stderr text rather than comparing
    // all of it.
    EXPECT_NE(run.err.find(row.message), std::string::npos) << run.err;
    // Exactly one newline: the message is a single line and nothing else reaches stderr.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    // Covers partial outputs and any temporary files alike.
    EXPECT_EQ(FilesIn(mFolder), before) << "something was left behind";
  }

  // An existing output stays as it was when a render fails.
  murve2e::WriteFile(out, "keep me");
  // Mix 200 is outside 0 to 100, so this run fails while the output already exists.
  const auto run = murve2e::RunHost({"render", stereo.string(), out, "--set", "Mix=200"});
  EXPECT_NE(run.exitCode, 0);
  // The file still holds the text written before the run.
  EXPECT_EQ(murve2e::ReadFile(out), "keep me");
}

} // namespace
