// A render call through a loaded deliverable allocates nothing and takes no
// lock. The program's own malloc, operator new and pthread lock functions
// (tests/support/RealtimeProbe.cpp) are exported, so the module's calls reach
// them and are counted while a render call runs.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AAX_Errors.h"
#include "host/Instance.h"
#include "host/PluginModule.h"
#include "tests/dsp/exmurv_test_support.h"
#include "tests/support/RealtimeProbe.h"

namespace {

using murvtest::ProbeCounts;

std::unique_ptr<murvhost::Instance> MakeInstance(const std::shared_ptr<murvhost::PluginModule>& m,
                                                 int channels) {
  return murvhost::Instance::CreateForChannels(m, channels, 44100.0f);
}

class Signal {
public:
  Signal(int channels, int frames)
      : mIn(static_cast<size_t>(channels), std::vector<float>(static_cast<size_t>(frames))),
        mOut(mIn) {
    murv::test::Noise noise(41);
    for (auto& channel : mIn)
      for (float& sample : channel)
        sample = static_cast<float>(noise.Next() * 0.5);
    for (size_t c = 0; c < mIn.size(); ++c) {
      mInPtrs.push_back(mIn[c].data());
      mOutPtrs.push_back(mOut[c].data());
    }
  }
  const float* const* In() const { return mInPtrs.data(); }
  float* const* Out() { return mOutPtrs.data(); }

private:
  std::vector<std::vector<float>> mIn;
  std::vector<std::vector<float>> mOut;
  std::vector<const float*> mInPtrs;
  std::vector<float*> mOutPtrs;
};

// Counts what `render` does across a few calls.
template <typename F> ProbeCounts Counted(F&& render) {
  murvtest::ArmProbe();
  for (int i = 0; i < 8; ++i)
    render();
  return murvtest::DisarmProbe();
}

TEST(RealtimeRender, TheProbeSeesTheModulesCalls) {
  // A host change marks its identifier under the packet dispatcher's lock,
  // and the first mark of an identifier grows a list: both happen inside the
  // module, so counting them proves the module's calls reach the probe.
  const auto module = murvhost::PluginModule::Load(MURV_DELIVERABLE_WIN);
  auto instance = MakeInstance(module, 2);
  murvtest::ArmProbe();
  instance->Effect().UpdateParameterNormalizedValue("2", 0.3, AAX_eUpdateSource_Parameter);
  const ProbeCounts counts = murvtest::DisarmProbe();
  EXPECT_GT(counts.locks, 0);
  EXPECT_GT(counts.allocations, 0);
}

TEST(RealtimeRender, RenderCallsAllocateNothingAndTakeNoLock) {
  for (const char* path : {MURV_DELIVERABLE_MAC, MURV_DELIVERABLE_WIN}) {
    SCOPED_TRACE(path);
    const auto module = murvhost::PluginModule::Load(path);
    for (int channels : {1, 2}) {
      SCOPED_TRACE(channels);
      auto instance = MakeInstance(module, channels);
      ASSERT_EQ(instance->UpdateParameter("1", 0.8), AAX_SUCCESS);
      ASSERT_EQ(instance->UpdateParameter("3", 0.6), AAX_SUCCESS);
      // Up to the preallocated 8192 frames, growing the block size and the
      // reset that comes with it allocate nothing either.
      for (int frames : {64, 512, 2048, 8192}) {
        SCOPED_TRACE(frames);
        Signal signal(channels, frames);
        const ProbeCounts counts =
            Counted([&] { instance->Render(signal.In(), signal.Out(), frames); });
        EXPECT_EQ(counts.allocations, 0);
        EXPECT_EQ(counts.releases, 0);
        EXPECT_EQ(counts.locks, 0);
      }
      // The host's bypass path and the effect's own "Bypass" too.
      Signal signal(channels, 256);
      for (const auto& [id, value] :
           {std::pair<const char*, double>{"", 1.0}, {"", 0.0}, {"5", 0.0}}) {
        ASSERT_EQ(instance->UpdateParameter(id, value), AAX_SUCCESS);
        const ProbeCounts counts =
            Counted([&] { instance->Render(signal.In(), signal.Out(), 256); });
        EXPECT_EQ(counts.allocations, 0) << "after \"" << id << "\" = " << value;
        EXPECT_EQ(counts.locks, 0) << "after \"" << id << "\" = " << value;
      }
    }
  }
}

} // namespace
