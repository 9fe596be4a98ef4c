/*
 * Reads TrueType faces with stb_truetype and turns their glyphs into Cairo paths and advance
 * widths. Create checks the font data and keeps the face's vertical metrics in a private Face,
 * which also holds a reference to the font bytes. Ascent, MeasureWidth and AppendPath all scale
 * font units by the factor that makes the ascent-to-descent height equal the requested size.
 * MeasureWidth and AppendPath walk the text the same way, adding the kerning between neighbouring
 * glyphs and then each glyph's advance, so a measured width matches where drawing ends. DecodeUTF8
 * supplies the code points that both of them take.
 */
#include "IGraphicsCairoFont.h"

#include <cstring>

// stb_truetype is compiled here only, privately.
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#include <stb_truetype.h>
#pragma GCC diagnostic pop

namespace iplug::igraphics {

struct CairoFontFace::Face {
  FontDataPtr data; // keeps the bytes that `info` points into
  stbtt_fontinfo info{};
  // Unscaled font units. The descent lies below the baseline and is negative, so ascent - descent
  // is the full height.
  int ascent = 0;
  int descent = 0;
};

CairoFontFace::CairoFontFace(std::unique_ptr<Face> face) : mFace(std::move(face)) {}

CairoFontFace::~CairoFontFace() = default;

std::shared_ptr<const CairoFontFace> CairoFontFace::Create(const FontDataPtr& data) {
  // Fewer than 12 bytes cannot hold the font's offset table, so such data is refused before
  // stb_truetype reads it.
  if (!data || data->size() < 12) return nullptr;
  const unsigned char* bytes = data->data();
  // Index 0 picks the first face of the data. A negative result means stb_truetype did not
  // recognise the data.
  const int offset = stbtt_GetFontOffsetForIndex(bytes, 0);
  if (offset < 0 || static_cast<size_t>(offset) >= data->size()) return nullptr;
  auto face = std::make_unique<Face>();
  // Set before InitFont so that the bytes live as long as `info`. If any later step fails, the
  // unique_ptr frees the Face and its reference.
  face->data = data;
  if (!stbtt_InitFont(&face->info, bytes, offset)) return nullptr;
  int lineGap = 0;
  stbtt_GetFontVMetrics(&face->info, &face->ascent, &face->descent, &lineGap);
  // The size scale divides by this height, so a face without a positive height is refused.
  if (face->ascent - face->descent <= 0) return nullptr;
  return std::shared_ptr<const CairoFontFace>(new CairoFontFace(std::move(face)));
}

float CairoFontFace::Ascent(float size) const {
  // With ascent 1900 and descent -500, size 12 gives a scale of 12 / 2400 = 0.005, which puts the
  // baseline 9.5 below the top.
  return mFace->ascent * stbtt_ScaleForPixelHeight(&mFace->info, size);
}

float CairoFontFace::MeasureWidth(const std::u32string& text, float size) const {
  const float scale = stbtt_ScaleForPixelHeight(&mFace->info, size);
  int width = 0;
  int previous = 0;
  for (char32_t c : text) {
    // A code point the face lacks maps to glyph 0, which still adds its own advance.
    const int glyph = stbtt_FindGlyphIndex(&mFace->info, static_cast<int>(c));
    // `previous` is 0 before the first glyph and after a glyph-0 character, so no kerning is added
    // there.
    if (previous) width += stbtt_GetGlyphKernAdvance(&mFace->info, previous, glyph);
    int advance = 0;
    int bearing = 0;
    stbtt_GetGlyphHMetrics(&mFace->info, glyph, &advance, &bearing);
    width += advance;
    previous = glyph;
  }
  // The sum stays in integer font units and is scaled once. For example, advances of 1200 and 1100
  // with a kerning of -50 give 2250 units, which is 11.25 at scale 0.005.
  return width * scale;
}

void CairoFontFace::AppendPath(cairo_t* cr, const std::u32string& text, float x, float baseline,
                               float size) const {
  const float scale = stbtt_ScaleForPixelHeight(&mFace->info, size);
  float penX = x;
  int previous = 0;
  for (char32_t c : text) {
    const int glyph = stbtt_FindGlyphIndex(&mFace->info, static_cast<int>(c));
    if (previous) penX += stbtt_GetGlyphKernAdvance(&mFace->info, previous, glyph) * scale;

    stbtt_vertex* vertices = nullptr;
    const int n = stbtt_GetGlyphShape(&mFace->info, glyph, &vertices);
    // Font y grows upward, so py flips it about the baseline into Cairo's downward y.
    auto px = [&](float fx) { return penX + fx * scale; };
    auto py = [&](float fy) { return baseline - fy * scale; };
    // Each new contour closes the previous one. The flag starts false for each glyph, so no path
    // is closed across glyphs.
    bool open = false;
    for (int i = 0; i < n; ++i) {
      const stbtt_vertex& v = vertices[i];
      switch (v.type) {
      case STBTT_vmove:
        if (open) cairo_close_path(cr);
        cairo_move_to(cr, px(v.x), py(v.y));
        open = true;
        break;
      case STBTT_vline:
        cairo_line_to(cr, px(v.x), py(v.y));
        break;
      case STBTT_vcurve: {
        // The quadratic segment as the cubic that traces the same curve.
        double x0 = 0.0;
        double y0 = 0.0;
        // The quadratic starts at Cairo's current point, which is the end of the previous segment.
        cairo_get_current_point(cr, &x0, &y0);
        const double qx = px(v.cx);
        const double qy = py(v.cy);
        const double ex = px(v.x);
        const double ey = py(v.y);
        cairo_curve_to(cr, x0 + 2.0 / 3.0 * (qx - x0), y0 + 2.0 / 3.0 * (qy - y0),
                       ex + 2.0 / 3.0 * (qx - ex), ey + 2.0 / 3.0 * (qy - ey), ex, ey);
        break;
      }
      case STBTT_vcubic:
        cairo_curve_to(cr, px(v.cx), py(v.cy), px(v.cx1), py(v.cy1), px(v.x), py(v.y));
        break;
      default:
        break;
      }
    }
    if (open) cairo_close_path(cr);
    // stb_truetype allocated the vertex buffer for this glyph; it is freed before the next glyph
    // is read.
    stbtt_FreeShape(&mFace->info, vertices);

    int advance = 0;
    int bearing = 0;
    stbtt_GetGlyphHMetrics(&mFace->info, glyph, &advance, &bearing);
    penX += advance * scale;
    previous = glyph;
  }
}

// Reads bytes up to the terminating NUL. A lead byte decides on 0 to 3 continuation bytes, and its
// low bits start the code point. Example: 0xC3 0xA9 gives (0x03 << 6) | 0x29 = 0xE9.
std::u32string DecodeUTF8(const char* str) {
  std::u32string out;
  if (!str) return out;
  const auto* p = reinterpret_cast<const unsigned char*>(str);
  while (*p) {
    const unsigned char lead = *p;
    int extra = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
      cp = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      extra = 1;
      cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2;
      cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3;
      cp = lead & 0x07;
    } else {
      out.push_back(U'\uFFFD');
      ++p;
      continue;
    }
    ++p;
    bool ok = true;
    for (int i = 0; i < extra; ++i) {
      // A byte that is not a continuation, the NUL included, ends the sequence without being
      // consumed. It is then read again as the next lead byte, so decoding never runs past the end
      // of the string.
      if ((*p & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (*p & 0x3F);
      ++p;
    }
    out.push_back(ok ? cp : U'\uFFFD');
  }
  return out;
}

} // namespace iplug::igraphics
