// The editor through each loaded deliverable, as a user and a host treat it:
// opened and closed again and again while audio renders on another thread,
// driven with random gestures at random points and scaled by its corner
// handle, two editors open at once, and the process's locale left alone.

#include <algorithm>
#include <clocale>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "AAX_Errors.h"
#include "aax/HostWindow.h"
#include "host/EditorGestures.h"
#include "tests/validation/AudioThread.h"
#include "tests/validation/ValidationSupport.h"

namespace murvvalid {
namespace {

class Editor : public testing::TestWithParam<Flavour> {};

constexpr int kLayoutWidth = 240;
constexpr int kLayoutHeight = 657;

double ViewScale(const hostwindow::HostChildView& view) {
  return static_cast<double>(view.PixelWidth()) / kLayoutWidth;
}

// Drags the corner handle from the view's last pixel toward where that pixel
// lies at `scale`, as a user resizes the editor.
void DragCornerTo(hostwindow::HostChildView& view, double scale) {
  const float x = static_cast<float>(view.PixelWidth() - 1);
  const float y = static_cast<float>(view.PixelHeight() - 1);
  const double factor = scale / ViewScale(view);
  view.MouseDown(x, y, hostwindow::kModNone);
  view.MouseDrag(static_cast<float>(x * factor), static_cast<float>(y * factor),
                 hostwindow::kModNone);
  view.MouseUp(static_cast<float>(x * factor), static_cast<float>(y * factor),
               hostwindow::kModNone);
}

// One random gesture at a random point of the view (or just outside it).
void RandomGesture(hostwindow::HostChildView& view, Random& random) {
  const auto point = [&] {
    return std::pair<float, float>(
        static_cast<float>(random.Uniform(-5.0, view.PixelWidth() + 5.0)),
        static_cast<float>(random.Uniform(-5.0, view.PixelHeight() + 5.0)));
  };
  const auto [x, y] = point();
  const uint32_t modifiers = random.Chance(0.3) ? hostwindow::kModShift : hostwindow::kModNone;
  switch (random.Int(0, 4)) {
  case 0: { // drag
    view.MouseDown(x, y, modifiers);
    float toX = x, toY = y;
    for (int step = random.Int(1, 8); step > 0; --step) {
      toX += static_cast<float>(random.Uniform(-30.0, 30.0));
      toY += static_cast<float>(random.Uniform(-60.0, 60.0));
      view.MouseDrag(toX, toY, modifiers);
    }
    view.MouseUp(toX, toY, modifiers);
    break;
  }
  case 1:
    view.MouseWheel(x, y, static_cast<float>(random.Uniform(-5.0, 5.0)), modifiers);
    break;
  case 2:
    view.MouseDown(x, y, modifiers);
    view.MouseUp(x, y, modifiers);
    break;
  case 3:
    view.MouseDoubleClick(x, y, modifiers);
    view.MouseUp(x, y, modifiers);
    break;
  default:
    view.MouseOver(x, y, modifiers);
    break;
  }
}

// The frame as the view draws it: every pixel covered, since the background
// picture fills the editor, the outermost ones too at any scale.
::testing::AssertionResult FrameDrawn(hostwindow::HostChildView& view) {
  const int width = view.PixelWidth();
  const int height = view.PixelHeight();
  if (width < 1 || height < 1)
    return ::testing::AssertionFailure() << "the view is " << width << " x " << height;
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  view.ReadFrame(rgba.data(), width * 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const uint8_t alpha = rgba[(static_cast<size_t>(y) * width + x) * 4 + 3];
      if (alpha != 255)
        return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") of " << width
                                             << " x " << height << " has alpha " << int(alpha);
    }
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult ParametersInRange(murvhost::Instance& instance) {
  for (const char* id : kParameterIDs) {
    const double value = instance.NormalizedValue(id);
    if (!(value >= 0.0 && value <= 1.0))
      return ::testing::AssertionFailure() << "parameter " << id << " is at " << value;
  }
  return ::testing::AssertionSuccess();
}

TEST_P(Editor, OpenedAndClosedAgainWhileAudioRenders) {
  Random random("editor cycles " + std::string(murvhost::FlavourName(GetParam())));
  auto instance = MakeInstance(GetParam(), 2);
  AudioThread audio(*instance, 2);
  audio.WaitUntilRunning();

  double remembered = 1.0;
  for (int cycle = 0; cycle < 6; ++cycle) {
    SCOPED_TRACE(cycle);
    murvhost::HostEditor& editor = instance->OpenEditor();
    ASSERT_NE(editor.Child(), nullptr);
    hostwindow::HostChildView& view = *editor.Child();
    // A reopened editor comes back at the scale it was closed at.
    EXPECT_NEAR(ViewScale(view), remembered, 1.0 / kLayoutWidth);
    // Both sides are whole pixels of one scale: the height follows the width.
    EXPECT_NEAR(view.PixelHeight(), kLayoutHeight * ViewScale(view), 2.0);

    // Scaled by the corner handle, within 0.5 ... 2.0 whatever the drag.
    const double target = random.Uniform(0.3, 2.4);
    DragCornerTo(view, target);
    instance->Idle();
    EXPECT_NEAR(ViewScale(view), std::clamp(target, 0.5, 2.0), 2.0 / kLayoutWidth) << target;

    for (int i = 0; i < 25; ++i) {
      RandomGesture(view, random);
      if (random.Chance(0.3)) view.AdvanceClock(random.Uniform(0.0, 100.0));
      instance->Idle();
    }
    const double scale = ViewScale(view);
    EXPECT_TRUE(scale >= 0.5 - 1e-9 && scale <= 2.0 + 1e-9) << scale;
    EXPECT_TRUE(FrameDrawn(view));
    EXPECT_TRUE(ParametersInRange(*instance));
    remembered = scale;
    instance->CloseEditor();
    EXPECT_EQ(editor.Child(), nullptr);
  }
  audio.Stop();
  EXPECT_GT(audio.Rendered(), 0);
  EXPECT_TRUE(audio.Finite());
}

// Two instances with their editors open at once keep apart: a knob turned in
// one editor moves that instance's parameter only, and each editor draws.
TEST_P(Editor, TwoInstancesWithOpenEditors) {
  auto first = MakeInstance(GetParam(), 2);
  auto second = MakeInstance(GetParam(), 1);
  murvhost::HostEditor& firstEditor = first->OpenEditor();
  murvhost::HostEditor& secondEditor = second->OpenEditor();
  ASSERT_NE(firstEditor.Child(), nullptr);
  ASSERT_NE(secondEditor.Child(), nullptr);
  EXPECT_TRUE(FrameDrawn(*firstEditor.Child()));
  EXPECT_TRUE(FrameDrawn(*secondEditor.Child()));

  const double before = second->NormalizedValue(kAmountID);
  murvhost::EditorDriver driver(*first, firstEditor);
  driver.Apply(murvhost::ParseDragGesture("Amount:80"));
  EXPECT_GT(first->NormalizedValue(kAmountID), before);
  EXPECT_EQ(second->NormalizedValue(kAmountID), before);

  // The first editor goes; the second, sharing the module's font, still draws.
  first->CloseEditor();
  EXPECT_TRUE(FrameDrawn(*secondEditor.Child()));
  murvhost::HostEditor& reopened = first->OpenEditor();
  ASSERT_NE(reopened.Child(), nullptr);
  EXPECT_TRUE(FrameDrawn(*reopened.Child()));
  second->CloseEditor();
  first->CloseEditor();
}

// Nothing the editor or the effect does changes the process's locale.
TEST_P(Editor, LeavesTheLocaleAlone) {
  const std::string original = std::setlocale(LC_ALL, nullptr);
  // A locale other than the start-up "C", so that a reset to "C" shows too.
  if (!std::setlocale(LC_ALL, "C.UTF-8")) GTEST_SKIP() << "no C.UTF-8 locale on this machine";
  const std::string before = std::setlocale(LC_ALL, nullptr);

  Random random("editor locale");
  {
    auto instance = MakeInstance(GetParam(), 2);
    for (const char* id : kParameterIDs)
      instance->ValueText(id);
    murvhost::HostEditor& editor = instance->OpenEditor();
    ASSERT_NE(editor.Child(), nullptr);
    murvhost::EditorDriver driver(*instance, editor);
    for (const char* name : {"Amount", "Area", "Mix", "Volume"}) {
      driver.Apply(murvhost::ParseDragGesture(std::string(name) + ":30"));
      driver.Apply(murvhost::ParseWheelGesture(std::string(name) + ":2"));
    }
    EXPECT_TRUE(FrameDrawn(*editor.Child()));
    for (int i = 0; i < 10; ++i)
      RandomGesture(*editor.Child(), random);
    instance->CloseEditor();
  }
  EXPECT_EQ(std::setlocale(LC_ALL, nullptr), before);
  std::setlocale(LC_ALL, original.c_str());
}

INSTANTIATE_TEST_SUITE_P(Flavours, Editor, testing::Values(Flavour::Mac, Flavour::Win),
                         FlavourLabel);

} // namespace
} // namespace murvvalid
