// Real-time safety across the whole processing matrix: inside every render
// call, no allocation or release (malloc family, operator new and delete), no
// lock or wait, no sleep and no file call. The program's own definitions of
// those functions (tests/support/RealtimeProbe.cpp) are exported, so a loaded
// deliverable's calls reach them; they count only on the render thread and
// only while a render call runs. Every hit is a failure.

#include <string>

#include <gtest/gtest.h>

#include "AAX_Errors.h"
#include "tests/validation/ProcessingMatrix.h"

#if MURV_VALIDATION_PROBE
#include "tests/support/RealtimeProbe.h"
#endif

namespace murvvalid {
namespace {

class RealtimeSafety : public testing::TestWithParam<Flavour> {
protected:
  void SetUp() override {
#if !MURV_VALIDATION_PROBE
    GTEST_SKIP() << "the sanitizers define malloc, the locks and the file calls themselves, "
                    "so this build cannot interpose them to watch the render calls";
#endif
  }
};

#if MURV_VALIDATION_PROBE
// Counts each watched call; the first few offending calls are reported.
class ProbeWatch : public RenderWatch {
public:
  void Begin() override { murvtest::ArmProbe(); }
  void End(const char* phase, int frames) override {
    const murvtest::ProbeCounts counts = murvtest::DisarmProbe();
    ++mCalls;
    if (counts.Total() == 0) return;
    if (++mHits <= 5)
      ADD_FAILURE() << "a render call of " << frames << " frames (" << phase << ") made "
                    << counts.Describe();
  }
  long Calls() const { return mCalls; }

private:
  long mCalls = 0;
  long mHits = 0;
};
#endif

// The probe sees what a loaded deliverable calls: opening the editor reads
// files and allocates inside the module, and the probe counts a sleep.
TEST_P(RealtimeSafety, TheProbeSeesTheModulesCalls) {
#if MURV_VALIDATION_PROBE
  auto instance = MakeInstance(GetParam(), 2);
  murvtest::ArmProbe();
  instance->OpenEditor();
  const murvtest::ProbeCounts opening = murvtest::DisarmProbe();
  instance->CloseEditor();
  EXPECT_GT(opening.allocations, 0);
  EXPECT_GT(opening.fileCalls, 0) << opening.Describe();

  murvtest::ArmProbe();
  usleep(1);
  EXPECT_EQ(murvtest::DisarmProbe().sleeps, 1);
#endif
}

// A render call longer than any before and than what the framework keeps in
// reserve has to grow the buffers: the watch sees that.
TEST_P(RealtimeSafety, TheProbeSeesAGrowingRenderCall) {
#if MURV_VALIDATION_PROBE
  Random random("realtime growing");
  auto instance = MakeInstance(GetParam(), 2);
  Audio audio(2, 4 * 8192);
  audio.FillNoise(random);
  murvtest::ArmProbe();
  instance->Render(audio.InAt(0), audio.OutAt(0), 4 * 8192);
  const murvtest::ProbeCounts counts = murvtest::DisarmProbe();
  EXPECT_GT(counts.allocations, 0) << counts.Describe();
  EXPECT_TRUE(OutputsFinite(audio, 4 * 8192));
#endif
}

TEST_P(RealtimeSafety, EveryRenderCallOfTheMatrix) {
#if MURV_VALIDATION_PROBE
  Random random("realtime " + std::string(murvhost::FlavourName(GetParam())));
  ProbeWatch watch;
  for (float rate : kMatrixRates) {
    for (int block : kMatrixBlocks) {
      for (int channels : {1, 2}) {
        SCOPED_TRACE(testing::Message() << rate << " Hz, calls of " << block << " frames, "
                                        << channels << " channel(s)");
        RunCell({GetParam(), rate, block, channels}, random, &watch);
        if (HasFatalFailure()) return;
      }
    }
  }
  for (int channels : {1, 2}) {
    const std::vector<int> sizes = RandomBlockSizes(random, 150);
    RunRandomSizes({GetParam(), 48000.0f, 0, channels}, sizes, random, &watch);
  }
  EXPECT_GT(watch.Calls(), 0);
#endif
}

// The host's own bypass takes the other path through the render call.
TEST_P(RealtimeSafety, HostBypass) {
#if MURV_VALIDATION_PROBE
  Random random("realtime bypass");
  ProbeWatch watch;
  for (int channels : {1, 2}) {
    auto instance = MakeInstance(GetParam(), channels);
    ASSERT_EQ(instance->UpdateParameter(kMasterBypassID, 1.0), AAX_SUCCESS);
    Audio audio(channels, 8192);
    audio.FillNoise(random);
    for (int block : kMatrixBlocks) {
      watch.Begin();
      instance->Render(audio.InAt(0), audio.OutAt(0), block);
      watch.End("host bypass", block);
      for (int c = 0; c < channels; ++c)
        EXPECT_TRUE(SameBits(audio.In(c).data(), audio.Out(c).data(), block));
    }
  }
#endif
}

INSTANTIATE_TEST_SUITE_P(Flavours, RealtimeSafety, testing::Values(Flavour::Mac, Flavour::Win),
                         FlavourLabel);

} // namespace
} // namespace murvvalid
