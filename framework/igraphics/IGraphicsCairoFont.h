#pragma once

#include <cairo.h>

#include <memory>
#include <string>

#include "IGraphics.h"

namespace iplug::igraphics {

// A TrueType face for the Cairo back end: outlines read with stb_truetype and
// turned into Cairo paths, so that drawing and measuring use the same face.
// A text size is the height from the face's ascent to its descent.
class CairoFontFace {
public:
  // nullptr when the data is not a TrueType font that can be read.
  static std::shared_ptr<const CairoFontFace> Create(const FontDataPtr& data);
  ~CairoFontFace();

  CairoFontFace(const CairoFontFace&) = delete;
  CairoFontFace& operator=(const CairoFontFace&) = delete;

  // Distance from the top of the text box to the baseline, for `size`.
  float Ascent(float size) const;
  // Advance width of the text, kerning included.
  float MeasureWidth(const std::u32string& text, float size) const;
  // Adds the glyph outlines of the text, starting at (x, baseline), to the
  // current path (coordinates in user space, y downward).
  void AppendPath(cairo_t* cr, const std::u32string& text, float x, float baseline,
                  float size) const;

private:
  struct Face;
  explicit CairoFontFace(std::unique_ptr<Face> face);
  std::unique_ptr<Face> mFace;
};

// UTF-8 to code points; a malformed sequence becomes U+FFFD.
std::u32string DecodeUTF8(const char* str);

} // namespace iplug::igraphics
