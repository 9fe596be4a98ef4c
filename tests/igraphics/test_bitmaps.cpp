// Picture lookup, decoding, caching and frame drawing.

#include <gtest/gtest.h>

#include <cstdlib>

#include "TestSupport.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#include <stb_image.h>
#pragma GCC diagnostic pop

using namespace murvtest;

namespace {

// Checks how a context turns a picture name into a decoded, cached IBitmap. BitmapCandidateScales
// orders the scales to try, ScaledResourceName builds each candidate's file name, and
// BitmapExtSupported decides whether decoding is allowed. FolderGraphics records in located and
// types every file it looked up. LoadBitmap stops at the first candidate found and measures the
// bitmap in layout units, that is pixels divided by the found scale. It keeps the bitmap in the
// cache under that found scale. The frame tests draw strip frames through FrameControl and compare
// the view's pixels with the file as decoded by stb_image.
const std::filesystem::path kArtwork = MURV_RESOURCES_DIR;

// Worked cases: target 2 tries 2, 3, 1; target 4 tries 4, 3, 2, 1; target 0 is treated like target
// 1.
TEST(BitmapCandidates, ScalesFollowTheTargetThenThreeThenDownwards) {
  const std::vector<std::pair<int, std::vector<int>>> cases = {
      {1, {1, 3, 2}}, {2, {2, 3, 1}}, {3, {3, 2, 1}}, {4, {4, 3, 2, 1}}, {0, {1, 3, 2}},
  };
  for (const auto& [target, expected] : cases)
    EXPECT_EQ(IGraphics::BitmapCandidateScales(target), expected) << "t = " << target;
}

// Scale 1 leaves the name alone. The suffix goes before the last dot only, so "a.b" stays whole. A
// name without a dot gets the suffix at its end.
TEST(BitmapCandidates, NamesCarryTheScaleBeforeTheExtension) {
  EXPECT_EQ(IGraphics::ScaledResourceName("SKNOB.png", 1), "SKNOB.png");
  EXPECT_EQ(IGraphics::ScaledResourceName("SKNOB.png", 2), "SKNOB@2x.png");
  EXPECT_EQ(IGraphics::ScaledResourceName("img/a.b.JPEG", 3), "img/a.b@3x.JPEG");
  EXPECT_EQ(IGraphics::ScaledResourceName("noext", 2), "noext@2x");
}

// The check ignores case and accepts "apng", so it looks for png, jpg or jpeg inside the extension
// rather than for an exact match; "pn" and the empty extension are refused.
TEST(BitmapCandidates, AcceptedExtensionsContainPngJpgOrJpeg) {
  const std::vector<std::pair<const char*, bool>> cases = {
      {"png", true},  {"PNG", true},  {"jpg", true}, {"JPeG", true}, {"apng", true},
      {"gif", false}, {"bmp", false}, {"", false},   {"pn", false},
  };
  for (const auto& [ext, accepted] : cases)
    EXPECT_EQ(IGraphics::BitmapExtSupported(ext), accepted) << ext;
}

// Each test gets a fresh delegate and context over the artwork folder, so located and the cache
// start empty.
class ArtworkLoading : public ::testing::Test {
protected:
  TestDelegate delegate;
  FolderGraphics graphics{delegate, kArtwork};
};

TEST_F(ArtworkLoading, OrdinaryDisplayTriesScaleOneThenThreeThenFindsTwo) {
  const IBitmap knob = graphics.LoadBitmap("SKNOB.png", 51);
  EXPECT_EQ(graphics.located,
            (std::vector<std::string>{"SKNOB.png", "SKNOB@3x.png", "SKNOB@2x.png"}));
  EXPECT_EQ(graphics.types, (std::vector<std::string>{"png", "png", "png"}));
  ASSERT_TRUE(knob.IsValid());
  EXPECT_EQ(knob.GetScale(), 2);
  EXPECT_EQ(knob.GetResourceName(), "SKNOB.png");
}

// Screen scale 2 makes 2 the target, and the first candidate, the @2x file, is found at once.
TEST_F(ArtworkLoading, DoubleDensityDisplayFindsTheFirstCandidate) {
  graphics.SetScreenScale(2.f);
  EXPECT_TRUE(graphics.LoadBitmap("SKNOB.png", 51).IsValid());
  EXPECT_EQ(graphics.located, (std::vector<std::string>{"SKNOB@2x.png"}));
}

// Worked numbers from the pixel sizes: 481 / 2 truncates to 240, and 1315 / 2 to 657. SKNOB's 200
// x 10200 becomes 100 x 5100, and 5100 / 51 stacked frames gives a frame height of 100. BUTTON's
// 184 / 2 = 92 splits into two frames of 46.
TEST_F(ArtworkLoading, PicturesMeasureHalfTheirPixels) {
  struct Case {
    const char* name;
    int frames;
    int w, h, fw, fh;
  };
  // Pixel sizes 481 x 1315, 200 x 10200, 308 x 15708, 92 x 184.
  const Case cases[] = {
      {"BG.png", 1, 240, 657, 240, 657},
      {"SKNOB.png", 51, 100, 5100, 100, 100},
      {"BKNOB.png", 51, 154, 7854, 154, 154},
      {"BUTTON.png", 2, 46, 92, 46, 46},
  };
  for (const Case& c : cases) {
    const IBitmap bitmap = graphics.LoadBitmap(c.name, c.frames);
    ASSERT_TRUE(bitmap.IsValid()) << c.name;
    EXPECT_EQ(bitmap.W(), c.w) << c.name;
    EXPECT_EQ(bitmap.H(), c.h) << c.name;
    EXPECT_EQ(bitmap.N(), c.frames) << c.name;
    EXPECT_EQ(bitmap.FW(), c.fw) << c.name;
    EXPECT_EQ(bitmap.FH(), c.fh) << c.name;
  }
}

// All three candidates are looked up and none is cached. The message is printed on the first
// failure only; the repeated load stays silent.
TEST_F(ArtworkLoading, MissingPictureGivesTheEmptyBitmap) {
  ::testing::internal::CaptureStderr();
  const IBitmap missing = graphics.LoadBitmap("NOPE.png", 51);
  // Told once, by name, however often the editor asks.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Probe: cannot find picture \"NOPE.png\"\n");
  EXPECT_FALSE(missing.IsValid());
  EXPECT_EQ(missing.W(), 0);
  EXPECT_EQ(missing.H(), 0);
  EXPECT_EQ(missing.N(), 0);
  EXPECT_EQ(missing.FW(), 0);
  EXPECT_EQ(missing.FH(), 0);
  EXPECT_EQ(graphics.located.size(), 3u);
  EXPECT_EQ(graphics.NCachedBitmaps(), 0);
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(graphics.LoadBitmap("NOPE.png", 51).IsValid());
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

// The cache is keyed by the found scale, so target 1 never matches the entry kept under 2. Each of
// the two loads therefore looks up all three candidates again, 3 + 3 = 6, while the cache still
// holds one entry.
TEST_F(ArtworkLoading, CacheAnswersOnlyWhenTheTargetEqualsTheFoundScale) {
  // Target 1, found at 2: kept under 2, so each load looks again.
  const IBitmap first = graphics.LoadBitmap("SKNOB.png", 51);
  graphics.LoadBitmap("SKNOB.png", 51);
  EXPECT_EQ(graphics.located.size(), 6u);
  EXPECT_EQ(graphics.NCachedBitmaps(), 1);

  // Target 2 finds what was kept under 2, without a lookup.
  graphics.located.clear();
  graphics.SetScreenScale(2.f);
  const IBitmap second = graphics.LoadBitmap("SKNOB.png", 51);
  // The fourth argument names the target scale directly and hits the same entry as the screen
  // scale of 2.
  const IBitmap third = graphics.LoadBitmap("SKNOB.png", 51, false, 2);
  EXPECT_TRUE(graphics.located.empty());
  EXPECT_EQ(second.GetAPIBitmap(), first.GetAPIBitmap());
  EXPECT_EQ(third.GetAPIBitmap(), first.GetAPIBitmap());
  EXPECT_EQ(second.GetScale(), 2);
  EXPECT_EQ(second.FH(), 100);

  // The frame count belongs to the request, not to the cached picture.
  EXPECT_EQ(graphics.LoadBitmap("SKNOB.png", 2).FH(), 2550);
}

// The file exists and holds PNG data, yet the ".gif" name is refused at decoding. located holds
// only that one name, so the search stopped at the first file found and did not try further
// candidates.
TEST(BitmapLoading, RefusedExtensionGivesTheEmptyBitmapEvenWhenTheFileExists) {
  TempDir dir;
  dir.Write("anim.gif", MakePNG(4, 4)); // readable picture data under a refused name
  TestDelegate delegate;
  FolderGraphics graphics(delegate, dir.Path());
  ::testing::internal::CaptureStderr();
  const IBitmap bitmap = graphics.LoadBitmap("anim.gif");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "Probe: cannot decode picture \"anim.gif\": not a PNG or JPEG name\n");
  EXPECT_FALSE(bitmap.IsValid());
  EXPECT_EQ(bitmap.N(), 0);
  EXPECT_EQ(graphics.located, (std::vector<std::string>{"anim.gif"}));
}

// A PNG cut to half its length and a file of plain text both fail to decode; each failure is
// printed and neither is cached.
TEST(BitmapLoading, DamagedFileGivesTheEmptyBitmap) {
  TempDir dir;
  std::vector<uint8_t> damaged = MakePNG(8, 8);
  damaged.resize(damaged.size() / 2);
  dir.Write("half.png", damaged);
  dir.Write("text.png", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'});
  TestDelegate delegate;
  FolderGraphics graphics(delegate, dir.Path());
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(graphics.LoadBitmap("half.png").IsValid());
  EXPECT_FALSE(graphics.LoadBitmap("text.png").IsValid());
  EXPECT_EQ(
      ::testing::internal::GetCapturedStderr(),
      "Probe: cannot decode picture \"half.png\"\nProbe: cannot decode picture \"text.png\"\n");
  EXPECT_EQ(graphics.NCachedBitmaps(), 0);
}

TEST(BitmapLoading, SizesTruncateAndAPictureFoundAtOneKeepsItsPixels) {
  TempDir dir;
  dir.Write("odd@2x.png", MakePNG(7, 5));
  dir.Write("plain.png", MakePNG(7, 5));
  TestDelegate delegate;
  FolderGraphics graphics(delegate, dir.Path());
  const IBitmap odd = graphics.LoadBitmap("odd.png", 2, true);
  EXPECT_EQ(odd.W(), 3);
  EXPECT_EQ(odd.H(), 2);
  EXPECT_EQ(odd.FW(), 1); // side by side: the width is divided
  EXPECT_EQ(odd.FH(), 2);
  const IBitmap plain = graphics.LoadBitmap("plain.png", 0);
  EXPECT_EQ(plain.GetScale(), 1);
  EXPECT_EQ(plain.W(), 7);
  EXPECT_EQ(plain.N(), 1); // a picture holds at least one frame
}

// Draws one frame of a strip into the view.
class FrameControl : public IControl {
public:
  FrameControl(const IRECT& bounds, IBitmap bitmap, int frame)
      : IControl(bounds), mBitmap(std::move(bitmap)), mFrame(frame) {}
  void Draw(IGraphics& g) override { g.DrawBitmapFrame(mBitmap, mRECT, mFrame); }

private:
  IBitmap mBitmap;
  int mFrame;
};

// Decodes a file to four RGBA channels whatever it holds, leaving rgba null on failure, and frees
// the pixels on destruction.
struct StbImage {
  int w = 0, h = 0;
  unsigned char* rgba = nullptr;
  explicit StbImage(const std::filesystem::path& path) {
    int n = 0;
    rgba = stbi_load(path.string().c_str(), &w, &h, &n, 4);
  }
  ~StbImage() { stbi_image_free(rgba); }
};

// For frames 0, 25 and 50, the knob is drawn at draw scale 2 and screen scale 2, so the @2x strip
// is used pixel for pixel. Layout (115, 69) maps to pixel (230, 138), and the 100-unit frame
// covers 200 x 200 pixels. Frame f's rows start at f x 200 in the 200-pixel-wide strip.
TEST(FrameDrawing, EachFrameIsTheStripsPixelsAtDoubleScale) {
  const StbImage strip(kArtwork / "SKNOB@2x.png");
  ASSERT_NE(strip.rgba, nullptr);
  for (int frame : {0, 25, 50}) {
    TestDelegate delegate;
    FolderGraphics graphics(delegate, kArtwork);
    graphics.Resize(240, 657, 2.f);
    delegate.mLayoutFunc = [frame](IGraphics* g) {
      const IBitmap knob = g->LoadBitmap("SKNOB.png", 51);
      g->AttachControl(new FrameControl(IRECT(115, 69, 215, 169), knob, frame));
    };
    graphics.SetScreenScale(2.f);
    graphics.OpenWindow(nullptr);
    const std::vector<uint8_t> pixels = ReadFrame(*graphics.GetView());
    const int width = graphics.WindowWidth();

    int compared = 0;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 200; ++x) {
        const unsigned char* want =
            strip.rgba + ((static_cast<size_t>(frame) * 200 + y) * 200 + x) * 4;
        const uint8_t* got = &pixels[((static_cast<size_t>(138 + y)) * width + 230 + x) * 4];
        ASSERT_EQ(got[3], want[3]) << "frame " << frame << " at " << x << "," << y;
        // Fully transparent pixels carry no colour worth comparing; only their alpha is checked.
        if (want[3] == 0) continue;
        // Premultiplied storage loses up to 255 / alpha per channel.
        const int tolerance = 255 / want[3] + 1;
        for (int c = 0; c < 3; ++c)
          ASSERT_LE(std::abs(got[c] - want[c]), tolerance) << "frame " << frame;
        ++compared;
      }
    // Over 20000 of the 40000 pixels must be opaque enough to compare, so the colour check is not
    // passed vacuously.
    EXPECT_GT(compared, 20000) << "the cap covers most of the frame";
  }
}

// Frame 7 of a two-frame strip is clamped to frame 1. FolderGraphics here makes a 4 x 4 view, and
// the file's green channel follows the pixel row.
TEST(FrameDrawing, FrameIndexIsClampedToTheStrip) {
  TempDir dir;
  dir.Write("strip.png", MakePNG(4, 8)); // two 4 x 4 frames, rows 0..3 and 4..7
  TestDelegate delegate;
  FolderGraphics graphics(delegate, dir.Path(), 4, 4);
  delegate.mLayoutFunc = [](IGraphics* g) {
    g->AttachControl(new FrameControl(IRECT(0, 0, 4, 4), g->LoadBitmap("strip.png", 2), 7));
  };
  graphics.OpenWindow(nullptr);
  const std::vector<uint8_t> pixels = ReadFrame(*graphics.GetView());
  // Row 0 of the view shows row 4 of the file: green channel 4.
  EXPECT_EQ(pixels[1], 4);
  // Row 3 of the view shows row 7 of the file, the last row of frame 1.
  EXPECT_EQ(pixels[(3 * 4 + 0) * 4 + 1], 7);
}

} // namespace
