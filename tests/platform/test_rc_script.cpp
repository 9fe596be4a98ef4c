// The resource-script reader behind the win flavour's embedded resources.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "RcScript.h"

using murvtools::ParseRcScript;
using murvtools::RcResource;

namespace {

// Reads a whole file as text; a file that cannot be opened gives an empty string, which makes the
// parse below fail.
std::string ReadText(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Resources come out in script order, with names quoted and upper-cased, types as written, file
// names as written, and language 2057 on every one.
TEST(RcScript, TheProjectsScriptListsTheFiveAssetsInBritishEnglish) {
  std::vector<RcResource> resources;
  std::string error;
  ASSERT_TRUE(ParseRcScript(ReadText(MURV_RESOURCES_DIR "/MURV.rc"), resources, error)) << error;
  const std::vector<std::tuple<std::string, std::string, std::string>> expected = {
      {"\"BG@2X.PNG\"", "PNG", "BG@2x.png"},
      {"\"SKNOB@2X.PNG\"", "PNG", "SKNOB@2x.png"},
      {"\"BKNOB@2X.PNG\"", "PNG", "BKNOB@2x.png"},
      {"\"BUTTON@2X.PNG\"", "PNG", "BUTTON@2x.png"},
      {"\"ROBOTO-REGULAR.TTF\"", "TTF", "Roboto-Regular.ttf"},
  };
  ASSERT_EQ(resources.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(resources[i].name, std::get<0>(expected[i]));
    EXPECT_EQ(resources[i].type, std::get<1>(expected[i]));
    EXPECT_EQ(resources[i].file, std::get<2>(expected[i]));
    EXPECT_EQ(resources[i].language, 2057);
  }
}

TEST(RcScript, LanguagesCommentsAndBareNames) {
  const std::string script = "#include \"resource.h\"\n"
                             "/* a comment\n over two lines */\n"
                             "A PNG \"a.png\" // no language yet\n"
                             "LANGUAGE LANG_ENGLISH, SUBLANG_ENGLISH_US\n"
                             "\"B.PNG\" PNG \"dir/b // not a comment.png\"\n"
                             "LANGUAGE 9, 2\n"
                             "  C_1   TTF   \"c.ttf\"  \r\n";
  std::vector<RcResource> resources;
  std::string error;
  ASSERT_TRUE(ParseRcScript(script, resources, error)) << error;
  ASSERT_EQ(resources.size(), 3u);
  EXPECT_EQ(resources[0].name, "A");
  EXPECT_EQ(resources[0].language, 0);
  EXPECT_EQ(resources[0].line, 4);
  EXPECT_EQ(resources[1].name, "\"B.PNG\"");
  EXPECT_EQ(resources[1].file, "dir/b // not a comment.png");
  EXPECT_EQ(resources[1].language, 1033);
  EXPECT_EQ(resources[2].name, "C_1");
  EXPECT_EQ(resources[2].language, 2057);
}

TEST(RcScript, RefusesWhatItDoesNotUnderstandWithTheLineNumber) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"\"A\" PNG a.png\n", "line 1: expected <name> <type> \"<file>\""},
      {"\n\"A\" PNG \"a.png\n", "line 2: unterminated string"},
      {"LANGUAGE 9\n", "line 1: expected LANGUAGE <primary>, <sub>"},
      {"LANGUAGE 0x400, 2\n", "line 1: expected LANGUAGE <primary>, <sub>"},
      {"LANGUAGE LANG_KLINGON, 2\n", "line 1: expected LANGUAGE <primary>, <sub>"},
      {"STRINGTABLE\nBEGIN\nEND\n", "line 1: expected <name> <type> \"<file>\""},
      {"A \"PNG\" \"a.png\"\n", "line 1: bad resource type"},
      {"A-B PNG \"a.png\"\n", "line 1: bad resource name"},
      {"\"\" PNG \"a.png\"\n", "line 1: bad resource name"},
      {"A PNG \"\"\n", "line 1: empty file name"},
      {"/* open\n", "line 1: unterminated comment"},
  };
  for (const auto& [script, message] : cases) {
    std::vector<RcResource> resources;
    std::string error;
    EXPECT_FALSE(ParseRcScript(script, resources, error)) << script;
    EXPECT_EQ(error, message) << script;
    EXPECT_TRUE(resources.empty()) << script;
  }
}

// The name is written as a C string literal, so its quotes and backslash come out escaped. The
// bytes appear in hex, and the table of one entry is registered with a count of 1.
TEST(RcScript, GeneratedSourceHoldsEveryByteAndTheTable) {
  RcResource resource;
  resource.name = "\"A\\B.PNG\"";
  resource.type = "PNG";
  resource.language = 2057;
  resource.file = "a.png";
  const std::string source =
      murvtools::GenerateResourceSource({resource}, {{0x00, 0xff, 0x10}}, "T.rc");
  EXPECT_NE(source.find("0x00, 0xff, 0x10,"), std::string::npos);
  EXPECT_NE(source.find("{\"PNG\", \"\\\"A\\\\B.PNG\\\"\", 2057, kData0, 3u}"), std::string::npos)
      << source;
  EXPECT_NE(source.find("RegisterWinModuleResources(kResources, 1)"), std::string::npos);
}

} // namespace
