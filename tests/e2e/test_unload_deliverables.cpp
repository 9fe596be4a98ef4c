// Each deliverable loaded, used and unloaded many times in one process, the way
// a host rescans its plug-ins: every round renders audio and opens the editor
// (scaled, dragged, with the value bubble showing), and after every round the
// module must have left the process. The pictures of all rounds are the same.
// In the AddressSanitizer build, the leak check after the rounds finds nothing
// that a module left behind.

#include <dlfcn.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#define MURV_LEAK_CHECK 1
#endif

#include "E2ESupport.h"
#include "host/EditorGestures.h"
#include "host/Instance.h"
#include "host/PluginModule.h"

namespace {

constexpr int kRounds = 12;
constexpr int kFrames = 512;

// True while the module file is mapped into the process.
bool IsLoaded(const std::string& modulePath) {
  void* handle = dlopen(modulePath.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (!handle) return false;
  dlclose(handle);
  return true;
}

// One round: load, render a block of a sine through the stereo component,
// open the editor at scale 1.5, drag "Amount" and let the bubble show, take
// the frame, close everything. Answers the frame; `modulePath` receives the
// module file that was loaded.
std::vector<uint8_t> UseOnce(const std::string& deliverable, std::string* modulePath) {
  const auto module = murvhost::PluginModule::Load(deliverable);
  *modulePath = std::filesystem::absolute(module->ModulePath()).string();
  EXPECT_TRUE(IsLoaded(*modulePath));
  auto instance = murvhost::Instance::Create(module, {0, 1, 48000.0f});

  std::vector<float> left(kFrames), right(kFrames), outLeft(kFrames), outRight(kFrames);
  for (int i = 0; i < kFrames; ++i)
    left[i] = right[i] = static_cast<float>(0.5 * std::sin(0.05 * i));
  const float* inputs[] = {left.data(), right.data()};
  float* outputs[] = {outLeft.data(), outRight.data()};
  instance->Render(inputs, outputs, kFrames);
  double energy = 0.0;
  for (int i = 0; i < kFrames; ++i)
    energy += static_cast<double>(outLeft[i]) * outLeft[i];
  EXPECT_GT(energy, 1.0);

  murvhost::HostEditor& editor = instance->OpenEditor();
  murvhost::EditorDriver driver(*instance, editor);
  driver.SetScale(1.5);
  driver.Apply(murvhost::ParseDragGesture("Amount:200"));
  driver.Advance(300.0);
  int width = 0, height = 0;
  std::vector<uint8_t> frame = driver.ReadFrame(&width, &height);
  EXPECT_EQ(width, 360);
  EXPECT_EQ(height, 986);
  instance->CloseEditor();
  return frame;
}

class UnloadDeliverable : public testing::TestWithParam<const char*> {
protected:
  std::string Deliverable() const {
    return std::string(GetParam()) == "mac" ? murve2e::MacDeliverable() : murve2e::WinDeliverable();
  }
};

TEST_P(UnloadDeliverable, LoadsUsesAndUnloadsManyTimes) {
  std::vector<uint8_t> firstFrame;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    std::string modulePath;
    const std::vector<uint8_t> frame = UseOnce(Deliverable(), &modulePath);
    ASSERT_FALSE(modulePath.empty());
    EXPECT_FALSE(IsLoaded(modulePath)) << modulePath << " stayed in the process";
    if (round == 0)
      firstFrame = frame;
    else
      EXPECT_TRUE(frame == firstFrame) << "another picture than the first round's";
    if (HasFailure()) break;
  }
#ifdef MURV_LEAK_CHECK
  EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0) << "leaks after the rounds (report above)";
#endif
}

INSTANTIATE_TEST_SUITE_P(Flavours, UnloadDeliverable, testing::Values("mac", "win"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
