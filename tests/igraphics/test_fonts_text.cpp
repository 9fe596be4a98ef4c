// The module-wide font cache, and text measured and drawn from the same face.

#include <gtest/gtest.h>

#include <memory>

#include "TestSupport.h"

using namespace murvtest;

namespace {

// Tests the font cache shared by every context in the module, whose users NFontCacheUsers counts.
// LoadFont looks the file up and decodes it only when no context holds the face yet; otherwise it
// registers the cached face. The cache empties when the last context using it is destroyed. The
// Text fixture loads Roboto-Regular into one context. It then checks how MeasureText's width
// scales with size, where the box lands within the given rectangle, and that drawn ink read back
// with ReadFrame stays within the measured box.
const std::filesystem::path kFontDir = MURV_FONT_DIR;

TEST(FontCache, LoadedOnceForTwoContextsAndReleasedWithTheLast) {
  const int usersBefore = IGraphics::NFontCacheUsers();
  ASSERT_EQ(IGraphics::NCachedFonts(), 0);
  TestDelegate delegate;
  auto first = std::make_unique<FolderGraphics>(delegate, kFontDir);
  auto second = std::make_unique<FolderGraphics>(delegate, kFontDir);
  // Each context counts as a user from its construction, before it loads any font.
  EXPECT_EQ(IGraphics::NFontCacheUsers(), usersBefore + 2);

  EXPECT_TRUE(first->LoadFont("Roboto-Regular", "Roboto-Regular.ttf"));
  EXPECT_EQ(first->located, (std::vector<std::string>{"Roboto-Regular.ttf"}));
  EXPECT_EQ(first->types, (std::vector<std::string>{"ttf"}));
  EXPECT_EQ(IGraphics::NCachedFonts(), 1);

  // The second context registers the face from the cache, without a lookup.
  EXPECT_TRUE(second->LoadFont("Roboto-Regular", "Roboto-Regular.ttf"));
  EXPECT_TRUE(second->located.empty());
  IRECT box(0, 0, 100, 20);
  EXPECT_GT(second->MeasureText(DEFAULT_TEXT, "50 %", box), 0.f);

  // Destroying the first context keeps the face for the second; only the last one empties the
  // cache.
  first.reset();
  EXPECT_EQ(IGraphics::NCachedFonts(), 1);
  second.reset();
  EXPECT_EQ(IGraphics::NCachedFonts(), 0);
  EXPECT_EQ(IGraphics::NFontCacheUsers(), usersBefore);

  // Emptied: the next context looks the file up again.
  FolderGraphics third(delegate, kFontDir);
  EXPECT_TRUE(third.LoadFont("Roboto-Regular", "Roboto-Regular.ttf"));
  EXPECT_EQ(third.located.size(), 1u);
}

// The file holds 64 filler bytes, so it is found but does not decode, while the other name is
// never found. An empty font name is refused as well, and nothing enters the cache.
TEST(FontCache, MissingOrUnreadableFontIsRefusedAndNotCached) {
  TempDir dir;
  dir.Write("Bad.ttf", std::vector<uint8_t>(64, 0xAB));
  TestDelegate delegate;
  FolderGraphics graphics(delegate, dir.Path());
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(graphics.LoadFont("Bad", "Bad.ttf"));
  EXPECT_FALSE(graphics.LoadFont("Missing", "Missing.ttf"));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "Probe: cannot decode font \"Bad.ttf\"\nProbe: cannot find font \"Missing.ttf\"\n");
  EXPECT_FALSE(graphics.LoadFont("", "Bad.ttf"));
  EXPECT_EQ(IGraphics::NCachedFonts(), 0);
}

class Text : public ::testing::Test {
protected:
  // An ASSERT in SetUp stops the test when the font fails to load, so no measurement runs without
  // it.
  void SetUp() override { ASSERT_TRUE(graphics.LoadFont("Roboto-Regular", "Roboto-Regular.ttf")); }
  TestDelegate delegate;
  FolderGraphics graphics{delegate, kFontDir};
};

TEST_F(Text, WidthGrowsInProportionToSize) {
  IRECT box(0, 0, 200, 50);
  const float w14 = graphics.MeasureText(IText(14.f), "-18.0 dB", box);
  const float w28 = graphics.MeasureText(IText(28.f), "-18.0 dB", box);
  EXPECT_GT(w14, 20.f);
  // Doubling the size from 14 to 28 doubles the width within 0.001.
  EXPECT_NEAR(w28, 2.f * w14, 1e-3f);
  // A longer text is wider.
  EXPECT_GT(graphics.MeasureText(IText(14.f), "-18.0 dB!", box), w14);
}

// The measured box is as wide as the text and as high as the 14-point size, and it is aligned
// within the 100 x 60 area by each horizontal and vertical alignment.
TEST_F(Text, BoxIsAlignedWithinTheGivenRectangle) {
  const IRECT area(10, 20, 110, 80);
  struct Case {
    EAlign align;
    EVAlign valign;
  };
  for (const Case c : {Case{EAlign::Near, EVAlign::Top}, Case{EAlign::Center, EVAlign::Middle},
                       Case{EAlign::Far, EVAlign::Bottom}}) {
    IRECT box = area;
    const IText style(14.f, COLOR_BLACK, nullptr, c.align, c.valign);
    const float width = graphics.MeasureText(style, "50 %", box);
    EXPECT_FLOAT_EQ(box.W(), width);
    EXPECT_FLOAT_EQ(box.H(), 14.f);
    switch (c.align) {
    case EAlign::Near:
      EXPECT_FLOAT_EQ(box.L, area.L);
      break;
    case EAlign::Center:
      EXPECT_FLOAT_EQ(box.MW(), area.MW());
      break;
    case EAlign::Far:
      EXPECT_FLOAT_EQ(box.R, area.R);
      break;
    }
    switch (c.valign) {
    case EVAlign::Top:
      EXPECT_FLOAT_EQ(box.T, area.T);
      break;
    case EVAlign::Middle:
      EXPECT_FLOAT_EQ(box.MH(), area.MH());
      break;
    case EVAlign::Bottom:
      EXPECT_FLOAT_EQ(box.B, area.B);
      break;
    }
  }
}

// A font that was never loaded measures zero, and MeasureText sets the box's width to zero as
// well.
TEST_F(Text, UnknownFontMeasuresNothing) {
  IRECT box(0, 0, 100, 20);
  const IText other(14.f, COLOR_BLACK, "Not-Loaded");
  EXPECT_EQ(graphics.MeasureText(other, "50 %", box), 0.f);
  EXPECT_EQ(box.W(), 0.f);
}

class TextControl : public IControl {
public:
  TextControl(const IRECT& bounds, IText style, std::string text)
      : IControl(bounds), mStyle(style), mText(std::move(text)) {}
  void Draw(IGraphics& g) override { g.DrawText(mStyle, mText.c_str(), mRECT); }

private:
  IText mStyle;
  std::string mText;
};

// The ink of drawn text lies within the box that measuring gives: drawing
// and measuring use one face.
TEST_F(Text, InkStaysInsideTheMeasuredBox) {
  const IRECT area(0, 0, 240, 100);
  const IText style(40.f, COLOR_BLACK);
  const std::string text = "MURV -18.0 dB";
  IRECT box = area;
  // The box is measured with the same style and area the control draws with, so the two can be
  // compared.
  graphics.MeasureText(style, text.c_str(), box);
  delegate.mLayoutFunc = [&](IGraphics* g) {
    g->AttachControl(new TextControl(area, style, text));
  };
  graphics.OpenWindow(nullptr);
  const std::vector<uint8_t> pixels = ReadFrame(*graphics.GetView());
  const int width = graphics.WindowWidth();

  int ink = 0;
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 240; ++x)
      if (pixels[(static_cast<size_t>(y) * width + x) * 4 + 3] > 0) {
        ++ink;
        minX = std::min(minX, float(x));
        maxX = std::max(maxX, x + 1.f);
        minY = std::min(minY, float(y));
        maxY = std::max(maxY, y + 1.f);
      }
  ASSERT_GT(ink, 500);
  // Up to 2 pixels of horizontal and 1 of vertical spill are allowed for antialiasing.
  EXPECT_GE(minX, box.L - 2.f);
  EXPECT_LE(maxX, box.R + 2.f);
  EXPECT_GE(minY, box.T - 1.f);
  EXPECT_LE(maxY, box.B + 1.f);
  // And it fills the box's width: no large empty margin either side.
  EXPECT_LE(minX, box.L + 6.f);
  EXPECT_GE(maxX, box.R - 6.f);
}

} // namespace
