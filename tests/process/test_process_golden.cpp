// Bit-exactness of the whole render path (host changes, widening,
// ProcessBlock, narrowing) and of the last frame's dry, wet, mixed and output
// values the plug-in keeps, against tools/murv_process_reference.py, an
// independent transcription of the processing formulas that wrote
// process_golden.txt. exp and tanh come from the same C library in both.

#include <bit>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "tests/plugin/murv_test_util.h"
#include "tests/process/process_golden.h"
#include "tests/process/process_harness.h"

namespace {

using murv::test::EffectHarness;
using murv::test::Fnv;
using murv::test::GoldenCase;
using murv::test::kFnvStart;
using murv::test::OutputBits;

std::vector<GoldenCase> Cases() {
  return murv::test::LoadProcessGolden(MURV_PROCESS_GOLDEN_FILE);
}

TEST(ProcessGolden, FileHoldsTheCases) {
  const auto cases = Cases();
  ASSERT_GE(cases.size(), 8u);
  int spiked = 0;
  for (const GoldenCase& c : cases) {
    EXPECT_FALSE(c.blocks.empty()) << c.name;
    EXPECT_FALSE(c.records.empty()) << c.name;
    EXPECT_TRUE(c.last.has_value()) << c.name;
    spiked += !c.spikes.empty();
  }
  EXPECT_GE(spiked, 1) << "no case with input samples that are not numbers or infinite";
}

TEST(ProcessGolden, RenderMatchesTheTranscriptionBitForBit) {
  for (const GoldenCase& golden : Cases()) {
    SCOPED_TRACE(golden.name);
    EffectHarness harness(golden.rate, golden.channels);
    ASSERT_EQ(harness.InitResult(), AAX_SUCCESS);
    std::vector<float> in0, in1;
    golden.MakeInput(in0, in1);
    const int total = golden.TotalFrames();
    std::vector<std::vector<float>> in = {in0, in1};
    std::vector<std::vector<float>> out(2, std::vector<float>(static_cast<size_t>(total), 0.0f));
    std::vector<double> wide0, wide1;

    int offset = 0;
    for (const auto& block : golden.blocks) {
      for (const auto& change : block.changes)
        ASSERT_EQ(harness.Update(change.id.c_str(), change.normalized), AAX_SUCCESS);
      harness.Render(in, out, offset, block.frames);
      // The framework's 64-bit outputs of this block, before narrowing.
      const double* b0 = harness->GetOutputBuffer(0);
      const double* b1 = harness->GetOutputBuffer(1);
      wide0.insert(wide0.end(), b0, b0 + block.frames);
      wide1.insert(wide1.end(), b1, b1 + block.frames);
      offset += block.frames;
    }

    uint64_t hash64 = kFnvStart;
    uint64_t hash32 = kFnvStart;
    for (int n = 0; n < total; ++n) {
      hash64 = Fnv(hash64, OutputBits(wide0[n]));
      hash64 = Fnv(hash64, OutputBits(wide1[n]));
      hash32 = Fnv(hash32, OutputBits(out[0][n]));
      if (golden.channels == 2) hash32 = Fnv(hash32, OutputBits(out[1][n]));
    }
    for (const auto& record : golden.records) {
      ASSERT_EQ(OutputBits(wide0[record.frame]), record.out0) << "frame " << record.frame;
      ASSERT_EQ(OutputBits(wide1[record.frame]), record.out1) << "frame " << record.frame;
      ASSERT_EQ(OutputBits(out[0][record.frame]), record.out0Narrow) << "frame " << record.frame;
    }
    EXPECT_EQ(hash64, golden.hash64);
    EXPECT_EQ(hash32, golden.hash32);

    // The last frame's values the plug-in keeps, of both channels (in mono
    // the second one processes silence).
    ASSERT_TRUE(golden.last.has_value());
    const MURVProbe plug = Probe(harness.Plug());
    for (int c = 0; c < 2; ++c) {
      EXPECT_EQ(std::bit_cast<uint64_t>(plug.mDry[c]), golden.last->dry[c]) << "mDry " << c;
      EXPECT_EQ(std::bit_cast<uint64_t>(plug.mWet[c]), golden.last->wet[c]) << "mWet " << c;
      EXPECT_EQ(std::bit_cast<uint64_t>(plug.mMixed[c]), golden.last->mixed[c]) << "mMixed " << c;
      EXPECT_EQ(std::bit_cast<uint64_t>(plug.mOut[c]), golden.last->out[c]) << "mOut " << c;
    }
  }
}

} // namespace
