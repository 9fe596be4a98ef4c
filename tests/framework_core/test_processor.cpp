/*
 * Tests for the audio processor base: parsing channel I/O strings into configurations, channel
 * counts per bus, default sample rate and block size, and how ProcessBuffers hands the framework's
 * buffers to ProcessBlock. They also cover replacing an unconnected input with the zero buffer,
 * resizing and clearing the buffers, pass-through, and the absence of heap allocation on the
 * render path. RecordingProcessor keeps the pointers and frame count of its last call and writes 2
 * * input + channel index, so a test can tell which input reached which output. DefaultProcessor
 * keeps the base ProcessBlock.
 */
#include <atomic>
#include <vector>

#include <gtest/gtest.h>

#include "IPlugProcessor.h"
#include "tests/framework_core/allocation_counter.h"

using iplug::IOConfig;
using iplug::IPlugProcessor;

namespace {

// Only the channel I/O string carries meaning; every other setting is zero, false or empty.
iplug::Config TestConfig(const char* channelIO) {
  return iplug::Config(0, 0, channelIO, "", "", "", 0, 0, 0, 0, false, false, false, false, 0,
                       false, 0, 0, 0, 0, 0, 0, false, "");
}

// Records what ProcessBlock receives and writes a recognisable output.
class RecordingProcessor : public IPlugProcessor {
public:
  // "1-1 2-2" gives two configurations, and the processor is sized to the larger one, two inputs
  // and two outputs.
  explicit RecordingProcessor(const char* channelIO = "1-1 2-2")
      : IPlugProcessor(TestConfig(channelIO)) {}

  // Input channel c feeds output c, so input 13 on channel 1 becomes 2*13 + 1 = 27.
  void ProcessBlock(double** inputs, double** outputs, int nFrames) override {
    ++calls;
    lastInputs = inputs;
    lastOutputs = outputs;
    lastFrames = nFrames;
    for (int n = 0; n < nFrames; ++n)
      for (int c = 0; c < NOutChannels(); ++c)
        outputs[c][n] = 2.0 * inputs[c][n] + c;
  }

  int calls = 0;
  double** lastInputs = nullptr;
  double** lastOutputs = nullptr;
  // -99 differs from every count the tests pass, including 0 and -5, so a missing call would show.
  int lastFrames = -99;
};

// Uses the framework's own ProcessBlock.
class DefaultProcessor : public IPlugProcessor {
public:
  DefaultProcessor() : IPlugProcessor(TestConfig("1-1 2-2")) {}
};

} // namespace

// Configurations are separated by spaces, input from output by '-', and buses by '.'. The totals
// are maxima over configurations: "1-1.1.2 2-2" has outputs 1+1+2 = 4 against 2, giving 4 and
// three output buses. Extra or surrounding spaces are allowed.
TEST(ChannelIO, ParsesConfigurationsBusesAndTotals) {
  struct Case {
    const char* text;
    std::vector<std::vector<int>> inputs; // per configuration, channel count per bus
    std::vector<std::vector<int>> outputs;
    int totalIn, totalOut, inBuses, outBuses;
  };
  const Case cases[] = {
      {"1-1 2-2", {{1}, {2}}, {{1}, {2}}, 2, 2, 1, 1},
      {"2.2-2", {{2, 2}}, {{2}}, 4, 2, 2, 1},
      {"1-1.1.2 2-2", {{1}, {2}}, {{1, 1, 2}, {2}}, 2, 4, 1, 3},
      {"0-2", {{0}}, {{2}}, 0, 2, 1, 1},
      {"  1-1   2-2 ", {{1}, {2}}, {{1}, {2}}, 2, 2, 1, 1},
  };
  for (const Case& c : cases) {
    std::vector<IOConfig> configs;
    int totalIn = -1, totalOut = -1, inBuses = -1, outBuses = -1;
    const int n =
        IPlugProcessor::ParseChannelIOStr(c.text, configs, totalIn, totalOut, inBuses, outBuses);
    // The return value is the number of configurations parsed.
    ASSERT_EQ(n, static_cast<int>(c.inputs.size())) << c.text;
    ASSERT_EQ(configs.size(), c.inputs.size()) << c.text;
    for (size_t k = 0; k < configs.size(); ++k) {
      EXPECT_EQ(configs[k].inputBuses, c.inputs[k]) << c.text << " config " << k;
      EXPECT_EQ(configs[k].outputBuses, c.outputs[k]) << c.text << " config " << k;
    }
    EXPECT_EQ(totalIn, c.totalIn) << c.text;
    EXPECT_EQ(totalOut, c.totalOut) << c.text;
    EXPECT_EQ(inBuses, c.inBuses) << c.text;
    EXPECT_EQ(outBuses, c.outBuses) << c.text;
  }
}

// Each case must clear the pre-filled vector of three entries and zero all four totals that start
// at 7. A tab is not accepted as a separator, nor are a comma, an empty bus, a second '-' or a
// count as large as 99999.
TEST(ChannelIO, MalformedTextGivesNoConfiguration) {
  const char* cases[] = {"",      "1",       "1-",   "-1",   "a-1",      "1-1x",   "1..2-2",
                         "1-1-1", "1-1,2-2", "2.-2", ".2-2", "1-1\t2-2", "99999-1"};
  for (const char* text : cases) {
    std::vector<IOConfig> configs(3);
    int totalIn = 7, totalOut = 7, inBuses = 7, outBuses = 7;
    EXPECT_EQ(
        IPlugProcessor::ParseChannelIOStr(text, configs, totalIn, totalOut, inBuses, outBuses), 0)
        << '"' << text << '"';
    EXPECT_TRUE(configs.empty()) << text;
    EXPECT_EQ(totalIn + totalOut + inBuses + outBuses, 0) << text;
  }
}

// A bus past the end, a negative bus and a direction with no buses all read as 0 channels. The
// input total is 2 + 1.
TEST(IOConfigBuses, ChannelCountOfAMissingBusIsZero) {
  IOConfig config;
  config.inputBuses = {2, 1};
  EXPECT_EQ(config.NChansOnBusSAFE(iplug::kInput, 1), 1);
  EXPECT_EQ(config.NChansOnBusSAFE(iplug::kInput, 2), 0);
  EXPECT_EQ(config.NChansOnBusSAFE(iplug::kInput, -1), 0);
  EXPECT_EQ(config.NChansOnBusSAFE(iplug::kOutput, 0), 0);
  EXPECT_EQ(config.GetTotalNChannels(iplug::kInput), 3);
}

// The defaults are 48 kHz and 512 frames. The channel counts come from the widest configuration,
// not the first.
TEST(Processor, StartsAt48kWith512FramesAndTheLargestChannelCounts) {
  RecordingProcessor proc;
  EXPECT_EQ(proc.GetSampleRate(), 48000.0);
  EXPECT_EQ(proc.GetBlockSize(), 512);
  EXPECT_EQ(proc.NInChannels(), 2);
  EXPECT_EQ(proc.NOutChannels(), 2);
  EXPECT_EQ(proc.NIOConfigs(), 2);
  EXPECT_EQ(proc.MaxNBuses(iplug::kInput), 1);
  proc.SetSampleRate(44100.0);
  EXPECT_EQ(proc.GetSampleRate(), 44100.0);
}

// ProcessBlock must receive the framework's own buffers, not copies. Channel 2 does not exist, so
// its buffer is nullptr.
TEST(Processor, ProcessBuffersRunsTheBlockOnTheFrameworkBuffers) {
  RecordingProcessor proc;
  for (int n = 0; n < 4; ++n) {
    proc.GetInputBuffer(0)[n] = n;
    proc.GetInputBuffer(1)[n] = 10 + n;
  }
  proc.ProcessBuffers(4);
  ASSERT_EQ(proc.calls, 1);
  EXPECT_EQ(proc.lastFrames, 4);
  EXPECT_EQ(proc.lastInputs[0], proc.GetInputBuffer(0));
  EXPECT_EQ(proc.lastInputs[1], proc.GetInputBuffer(1));
  EXPECT_EQ(proc.lastOutputs[0], proc.GetOutputBuffer(0));
  EXPECT_EQ(proc.lastOutputs[1], proc.GetOutputBuffer(1));
  EXPECT_EQ(proc.GetOutputBuffer(1)[3], 2.0 * 13 + 1);
  EXPECT_EQ(proc.GetInputBuffer(2), nullptr);

  // Counts of zero and below still reach the plug-in; counts above the block
  // size are cut to it.
  proc.ProcessBuffers(0);
  EXPECT_EQ(proc.lastFrames, 0);
  proc.ProcessBuffers(-5);
  EXPECT_EQ(proc.lastFrames, -5);
  proc.ProcessBuffers(100000);
  EXPECT_EQ(proc.lastFrames, 512);
}

// Disconnecting swaps in the zero buffer's pointer, but the 5.0 written before stays in the input
// buffer and reappears after reconnecting: 2*5 + 1 = 11.
TEST(Processor, UnconnectedInputReadsZeros) {
  RecordingProcessor proc("1-1 2-2");
  proc.GetInputBuffer(1)[0] = 5.0;
  proc.SetInputConnected(1, false);
  EXPECT_FALSE(proc.IsInputConnected(1));
  proc.ProcessBuffers(1);
  EXPECT_EQ(proc.lastInputs[1], proc.GetZeroBuffer());
  EXPECT_EQ(proc.GetOutputBuffer(1)[0], 1.0); // 2 * 0 + 1
  proc.SetInputConnected(1, true);
  proc.ProcessBuffers(1);
  EXPECT_EQ(proc.GetOutputBuffer(1)[0], 11.0);
}

// SetBlockSize clears every buffer even when the size grows. Sizes of 0 or below are ignored and
// keep the last size.
TEST(Processor, SetBlockSizeClearsAndGrowsTheBuffers) {
  RecordingProcessor proc;
  proc.SetInputConnected(1, false);
  proc.GetInputBuffer(0)[10] = 1.0;
  proc.GetOutputBuffer(1)[10] = 1.0;
  proc.SetBlockSize(1024);
  EXPECT_EQ(proc.GetBlockSize(), 1024);
  EXPECT_EQ(proc.GetInputBuffer(0)[10], 0.0);
  EXPECT_EQ(proc.GetOutputBuffer(1)[10], 0.0);

  // Beyond the preallocated length: every buffer is usable to the end (the
  // sanitizer build catches a write past it), and the channel pointers follow.
  const int frames = IPlugProcessor::kPreallocatedFrames + 1000;
  proc.SetBlockSize(frames);
  EXPECT_EQ(proc.GetBlockSize(), frames);
  for (int c = 0; c < 2; ++c)
    proc.GetInputBuffer(c)[frames - 1] = 1.0;
  proc.ProcessBuffers(frames);
  EXPECT_EQ(proc.lastFrames, frames);
  EXPECT_EQ(proc.lastInputs[1], proc.GetZeroBuffer()) << "the input stays unconnected";
  EXPECT_EQ(proc.lastInputs[0], proc.GetInputBuffer(0));
  // The input of 1.0 at the last frame gives 2*1 + 0 = 2 on output 0, and the zero buffer must
  // also cover the new length.
  EXPECT_EQ(proc.GetOutputBuffer(0)[frames - 1], 2.0);
  EXPECT_EQ(proc.GetZeroBuffer()[frames - 1], 0.0);

  proc.SetBlockSize(0);
  proc.SetBlockSize(-3);
  EXPECT_EQ(proc.GetBlockSize(), frames);
}

// Pass-through copies directly and must not call ProcessBlock.
TEST(Processor, PassThroughCopiesEachInputToItsOutput) {
  RecordingProcessor proc;
  for (int n = 0; n < 8; ++n) {
    proc.GetInputBuffer(0)[n] = 0.5 * n;
    proc.GetInputBuffer(1)[n] = -0.25 * n;
  }
  proc.PassThroughBuffers(8);
  EXPECT_EQ(proc.calls, 0);
  for (int n = 0; n < 8; ++n) {
    EXPECT_EQ(proc.GetOutputBuffer(0)[n], 0.5 * n);
    EXPECT_EQ(proc.GetOutputBuffer(1)[n], -0.25 * n);
  }
}

// With no override, the base ProcessBlock copies each input to its output unchanged.
TEST(Processor, DefaultProcessBlockPassesAudioThrough) {
  DefaultProcessor proc;
  proc.GetInputBuffer(0)[0] = 0.75;
  proc.GetInputBuffer(1)[0] = -0.5;
  proc.ProcessBuffers(1);
  EXPECT_EQ(proc.GetOutputBuffer(0)[0], 0.75);
  EXPECT_EQ(proc.GetOutputBuffer(1)[0], -0.5);
}

// The count is read once around the whole loop. Resizing, processing and passing through at each
// listed size, up to kPreallocatedFrames, must leave it unchanged.
TEST(Processor, RenderPathAllocatesNothing) {
  RecordingProcessor proc;
  proc.SetInputConnected(1, false);
  const long before = AllocationCount();
  for (int blockSize : {512, 4096, IPlugProcessor::kPreallocatedFrames}) {
    proc.SetBlockSize(blockSize);
    proc.ProcessBuffers(blockSize);
    proc.PassThroughBuffers(blockSize);
  }
  EXPECT_EQ(AllocationCount(), before);
}
