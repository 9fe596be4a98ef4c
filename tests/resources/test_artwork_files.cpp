// The shipped picture files: sizes, frame layout, PNG colour types, and the
// Windows resource script that names them.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>

#include "tests/resources/png_file.h"

namespace murvtest {
namespace {

// One shipped picture: the size of a single frame, how many frames are stacked vertically, and the
// colour type its IHDR must declare.
struct PictureFormat {
  const char* file;
  int frameWidth;
  int frameHeight;
  int frames;
  int colourType; // 6: opaque RGBA background; 3: palette strips with transparency
};

const PictureFormat kPictures[] = {
    {"BG@2x.png", 481, 1315, 1, 6},
    {"SKNOB@2x.png", 200, 200, 51, 3},
    {"BKNOB@2x.png", 308, 308, 51, 3},
    {"BUTTON@2x.png", 92, 92, 2, 3},
};

class PictureFile : public testing::TestWithParam<PictureFormat> {};

TEST_P(PictureFile, HasTheSizeFramesAndColourTypeTheEditorExpects) {
  const PictureFormat& want = GetParam();
  const PngLayout png = ReadPngLayout(ResourcePath(want.file));
  EXPECT_EQ(png.width, uint32_t(want.frameWidth));
  // Frames stack top to bottom, so the file is frame height times frame count tall: SKNOB is 200 *
  // 51 = 10200 pixels.
  EXPECT_EQ(png.height, uint32_t(want.frameHeight * want.frames));
  EXPECT_EQ(png.bitDepth, 8);
  EXPECT_EQ(png.colourType, want.colourType);
  if (want.colourType == 3) {
    EXPECT_TRUE(png.Has("PLTE"));
    EXPECT_TRUE(png.Has("tRNS")) << "a palette strip needs a transparency table";
  } else {
    EXPECT_FALSE(png.Has("tRNS"));
  }

  // The decoder agrees with the header.
  const RgbaImage image = LoadRgba(ResourcePath(want.file));
  // The decoded size must match the IHDR read above, compared as int rather than uint32_t.
  EXPECT_EQ(image.width, want.frameWidth);
  EXPECT_EQ(image.height, want.frameHeight * want.frames);
}

INSTANTIATE_TEST_SUITE_P(Shipped, PictureFile, testing::ValuesIn(kPictures),
                         [](const testing::TestParamInfo<PictureFormat>& info) {
                           std::string name = info.param.file;
                           return name.substr(0, name.find('@'));
                         });

TEST(PngLayoutReader, RejectsWhatIsNotAPng) {
  const auto dir = std::filesystem::temp_directory_path();
  const std::string notPng = (dir / "murv_artwork_not_a.png").string();
  // The temporary stream is flushed and closed at the end of the statement, before the file is
  // read back.
  std::ofstream(notPng, std::ios::binary) << "GIF89a not a png";
  EXPECT_THROW(ReadPngLayout(notPng), std::runtime_error);
  EXPECT_THROW(LoadRgba(notPng), std::runtime_error);

  // A real picture cut short in its first chunk.
  const std::string cut = (dir / "murv_artwork_cut.png").string();
  {
    std::ifstream in(ResourcePath("BUTTON@2x.png"), std::ios::binary);
    // Twenty bytes are the signature plus the first chunk's length, type and four data bytes; with
    // 12 bytes left, IHDR's length of 13 runs past the end and ReadPngLayout throws.
    std::string head(20, '\0');
    in.read(head.data(), std::streamsize(head.size()));
    std::ofstream(cut, std::ios::binary) << head;
  }
  EXPECT_THROW(ReadPngLayout(cut), std::runtime_error);
  // A path that does not exist fails when ReadAll opens it.
  EXPECT_THROW(ReadPngLayout((dir / "murv_artwork_missing.png").string()), std::runtime_error);
  std::filesystem::remove(notPng);
  std::filesystem::remove(cut);
}

std::string Upper(std::string s) {
  // Casting through unsigned char keeps negative chars out of std::toupper, which takes only
  // unsigned char values or EOF.
  for (char& c : s)
    c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Every entry of the resource script: its name is the file name in capitals, its type the
// file's extension in capitals, and every picture it names is in the folder.
TEST(ResourceScript, NamesEachAssetByItsFileNameInCapitals) {
  std::ifstream in(ResourcePath("MURV.rc"));
  ASSERT_TRUE(in) << "resources/MURV.rc missing";
  const std::regex entry(R"re(^\s*"([^"]+)"\s+([A-Z]+)\s+"([^"]+)"\s*$)re");
  // The \b stops a longer sublanguage such as 0x020 from matching.
  const std::regex language(R"(^\s*LANGUAGE\s+0x09\s*,\s*0x02\b.*$)");

  bool languageSeen = false;
  std::vector<std::string> names;
  for (std::string line; std::getline(in, line);) {
    std::smatch m;
    // The LANGUAGE check runs first, so a line never counts as both; entries found before it are
    // still collected but fail the expectation.
    if (std::regex_match(line, language)) {
      languageSeen = true;
    } else if (std::regex_match(line, m, entry)) {
      EXPECT_TRUE(languageSeen) << "resource before the LANGUAGE statement: " << line;
      const std::string name = m[1], type = m[2], file = m[3];
      EXPECT_EQ(name, Upper(file));
      // The type is the text after the last dot in capitals, so a file ending .ttf gives TTF;
      // without a dot, npos + 1 wraps to 0 and the whole name is used.
      EXPECT_EQ(type, Upper(file.substr(file.rfind('.') + 1)));
      // Only PNG entries must exist in the resource folder.
      if (type == "PNG") {
        EXPECT_TRUE(std::filesystem::exists(ResourcePath(file))) << file;
      }
      names.push_back(name);
    }
  }
  // Order counts: the script must list exactly these entries in this order, with none extra.
  const std::vector<std::string> expected = {"BG@2X.PNG", "SKNOB@2X.PNG", "BKNOB@2X.PNG",
                                             "BUTTON@2X.PNG", "ROBOTO-REGULAR.TTF"};
  EXPECT_EQ(names, expected);
}

} // namespace
} // namespace murvtest
