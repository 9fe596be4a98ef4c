/*
 * Tests PlistStringValue, which looks up a key in Info.plist text and returns the string element
 * that follows it, or nothing when the key, the string or its closing tag is absent.
 */
#include <gtest/gtest.h>

#include "host/BundleInfo.h"

using murvhost::PlistStringValue;

TEST(PlistStringValue, FindsTheStringAfterTheKey) {
  // Whitespace between a key and its string, a tab included, does not stop the lookup, and either
  // key can be asked for.
  const std::string plist = "<dict>\n  <key>CFBundleIdentifier</key>\n  <string>com.x</string>\n"
                            "  <key>CFBundleExecutable</key>\n\t<string>MURV</string>\n</dict>";
  EXPECT_EQ(PlistStringValue(plist, "CFBundleExecutable"), "MURV");
  EXPECT_EQ(PlistStringValue(plist, "CFBundleIdentifier"), "com.x");
}

TEST(PlistStringValue, MissingKeyOrValueGivesNothing) {
  struct Case {
    const char* plist;
  } cases[] = {
      {"<dict><key>CFBundleName</key><string>MURV</string></dict>"},
      {"<dict><key>CFBundleExecutable</key><true/></dict>"},
      {"<dict><key>CFBundleExecutable</key><string>MURV"},
      {""},
  };
  // Each case lacks one thing: the key, a string value, a closing tag, or any text at all.
  for (const Case& c : cases)
    EXPECT_FALSE(PlistStringValue(c.plist, "CFBundleExecutable").has_value()) << c.plist;
}

TEST(PlistStringValue, UnescapesEntities) {
  // &amp;, &lt; and &gt; come back as the characters they stand for.
  EXPECT_EQ(PlistStringValue("<key>K</key><string>a&amp;b &lt;c&gt;</string>", "K"), "a&b <c>");
}
