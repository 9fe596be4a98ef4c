/*
 * Draws into a Cairo ARGB32 image surface sized to the window in pixels, wraps decoded pictures as
 * Cairo surfaces, keeps font faces by ID, and draws shapes, pictures, shadows, groups and text.
 * CreateSurface must run before a frame, and each frame runs BeginFrame, then the drawing calls,
 * then EndFrame. CopyFrameRGBA then turns the premultiplied surface into straight RGBA bytes.
 * mContext and mSurface are the shared state: the fill, stroke and paint calls return when there
 * is no context, so a failed CreateSurface leaves a blank view.
 */
#include "IGraphicsCairo.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "IGraphicsCairoFont.h"
#include "IGraphicsImageDecode.h"

namespace iplug::igraphics {

namespace {

// Cairo keeps freed contexts, patterns and clips and a few solid images in
// caches of its own until it is told to let them go. It lives inside the
// module that draws with it, and a host may unload and load that module many
// times: the caches go when the module goes. A destructor with a priority runs
// after the module's static objects are gone, when nothing draws any more.
__attribute__((destructor(102))) void ReleaseCairoCaches() {
  cairo_debug_reset_static_data();
}

} // namespace

// ---- APIBitmap -------------------------------------------------------------------

APIBitmap::APIBitmap(cairo_surface_t* pSurface) : mSurface(pSurface) {}

// The surface of a decoded picture also owns its pixels through user data set in DecodeBitmap, so
// destroying it frees them as well.
APIBitmap::~APIBitmap() {
  if (mSurface) cairo_surface_destroy(mSurface);
}

// Counts the surface's pixels, so the picture's bitmap scale is not applied.
int APIBitmap::Width() const {
  return cairo_image_surface_get_width(mSurface);
}

int APIBitmap::Height() const {
  return cairo_image_surface_get_height(mSurface);
}

// ---- Back end --------------------------------------------------------------------

IGraphicsCairo::IGraphicsCairo(IGEditorDelegate& dlg, int w, int h, int fps, float scale)
    : IGraphics(dlg, w, h, fps, scale) {}

IGraphicsCairo::~IGraphicsCairo() {
  DestroySurface();
}

// Destroying first keeps a second call, as on a resize, from leaking the previous surface and
// context.
void IGraphicsCairo::CreateSurface() {
  DestroySurface();
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, WindowWidth(), WindowHeight());
  // Cairo reports failure through an error surface, not a null pointer, so the status has to be
  // checked.
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    // Too large for an image surface: the view stays blank.
    cairo_surface_destroy(surface);
    return;
  }
  mSurface = surface;
  mContext = cairo_create(mSurface);
}

// Nulling both pointers lets a second call do nothing and makes BeginFrame, EndFrame and the
// drawing calls see no surface.
void IGraphicsCairo::DestroySurface() {
  if (mContext) cairo_destroy(mContext);
  if (mSurface) cairo_surface_destroy(mSurface);
  mContext = nullptr;
  mSurface = nullptr;
}

// Identity matrix and reset clip undo whatever the last frame left. The save and restore keep the
// CLEAR operator to the one paint that makes every pixel transparent. The final scale maps layout
// units to window pixels: at draw scale 2 a 100-unit rectangle covers 200 pixels.
void IGraphicsCairo::BeginFrame() {
  if (!mContext) return;
  cairo_identity_matrix(mContext);
  cairo_reset_clip(mContext);
  cairo_save(mContext);
  cairo_set_operator(mContext, CAIRO_OPERATOR_CLEAR);
  cairo_paint(mContext);
  cairo_restore(mContext);
  cairo_scale(mContext, GetDrawScale(), GetDrawScale());
}

// Flushing finishes Cairo's pending work before CompleteEdges writes the pixels directly, and
// mark_dirty tells Cairo those pixels changed outside it.
void IGraphicsCairo::EndFrame() {
  if (!mSurface) return;
  cairo_surface_flush(mSurface);
  CompleteEdges();
  cairo_surface_mark_dirty(mSurface);
}

// Only EndFrame calls this, after it has checked that a surface exists. Example: layout width 101
// at scale 1.5 covers 151.5 pixels, so a 152-pixel view has a half-covered last column.
void IGraphicsCairo::CompleteEdges() {
  const int w = cairo_image_surface_get_width(mSurface);
  const int h = cairo_image_surface_get_height(mSurface);
  // The drawing covers the layout size times the draw scale; the view is that
  // rounded, so it may end inside the last column or row.
  const bool column = w >= 2 && Width() * GetDrawScale() < static_cast<float>(w);
  const bool row = h >= 2 && Height() * GetDrawScale() < static_cast<float>(h);
  if (!column && !row) return;
  // Premultiplied: what the drawing left uncovered shows the pixel beside it.
  auto under = [](uint32_t& pixel, uint32_t beside) {
    const uint32_t alpha = pixel >> 24;
    // Opaque pixels are complete already and are left alone.
    if (alpha == 255) return;
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
      const uint32_t top = (pixel >> shift) & 0xFF;
      const uint32_t below = (beside >> shift) & 0xFF;
      out |= std::min<uint32_t>(255, top + (below * (255 - alpha) + 127) / 255) << shift;
    }
    pixel = out;
  };
  uint8_t* data = cairo_image_surface_get_data(mSurface);
  const int stride = cairo_image_surface_get_stride(mSurface);
  auto rowAt = [&](int y) {
    return reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
  };
  // The column pass runs first, so the corner pixel is completed from its left neighbour before
  // the row pass looks at it.
  if (column)
    for (int y = 0; y < h; ++y)
      under(rowAt(y)[w - 1], rowAt(y)[w - 2]);
  if (row)
    for (int x = 0; x < w; ++x)
      under(rowAt(h - 1)[x], rowAt(h - 2)[x]);
}

// The destination is cleared over the whole window size first, so pixels the surface does not
// cover, or all of them when there is no surface, stay transparent black. Only the overlap of the
// surface and the window is copied. Each pixel is read as a native 32-bit ARGB word and written
// out as the bytes R, G, B, A.
void IGraphicsCairo::CopyFrameRGBA(uint8_t* rgba, int stride) const {
  const int w = WindowWidth();
  const int h = WindowHeight();
  for (int y = 0; y < h; ++y)
    std::memset(rgba + static_cast<size_t>(y) * stride, 0, static_cast<size_t>(w) * 4);
  if (!mSurface) return;
  const int sw = std::min(w, cairo_image_surface_get_width(mSurface));
  const int sh = std::min(h, cairo_image_surface_get_height(mSurface));
  const int srcStride = cairo_image_surface_get_stride(mSurface);
  const uint8_t* src = cairo_image_surface_get_data(mSurface);
  for (int y = 0; y < sh; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(src + static_cast<size_t>(y) * srcStride);
    uint8_t* out = rgba + static_cast<size_t>(y) * stride;
    for (int x = 0; x < sw; ++x) {
      const uint32_t p = row[x];
      const uint32_t a = p >> 24;
      uint8_t* o = out + 4 * x;
      // Fully transparent pixels keep the zeros from the memset, which also avoids dividing by
      // zero.
      if (a == 0) continue;
      // Cairo stores premultiplied channels; undo that, rounding to nearest.
      auto unpremultiply = [a](uint32_t c) {
        // Example: alpha 128 and stored channel 64 give (16320 + 64) / 128 = 128. The clamp caps
        // any channel stored above its alpha.
        return static_cast<uint8_t>(std::min<uint32_t>(255, (c * 255 + a / 2) / a));
      };
      o[0] = unpremultiply((p >> 16) & 0xFF);
      o[1] = unpremultiply((p >> 8) & 0xFF);
      o[2] = unpremultiply(p & 0xFF);
      o[3] = static_cast<uint8_t>(a);
    }
  }
}

// ---- Pictures and fonts -----------------------------------------------------------

std::shared_ptr<const APIBitmap> IGraphicsCairo::DecodeBitmap(const uint8_t* data, size_t size,
                                                              int* pixelWidth, int* pixelHeight) {
  DecodedImage image;
  if (!DecodeImageRGBA(data, size, image)) return nullptr;
  // The decoded pixels become the surface's own, premultiplied where they
  // lie: the pictures are large, and a copy would cost as much as decoding.
  const int stride = image.width * 4;
  // The pixels are used in place, so the decoder's packed rows must match the stride Cairo needs,
  // or the picture is rejected.
  if (cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, image.width) != stride) return nullptr;
  uint8_t* pixels = image.rgba.get();
  const size_t count = static_cast<size_t>(image.width) * static_cast<size_t>(image.height);
  for (size_t i = 0; i < count; ++i) {
    uint8_t* in = pixels + 4 * i;
    const uint32_t a = in[3];
    uint32_t argb = 0; // a == 0: all zero
    if (a == 255) {
      // Opaque pixels only need their channels moved, with no multiply.
      argb = 0xFF000000u | (uint32_t{in[0]} << 16) | (uint32_t{in[1]} << 8) | in[2];
    } else if (a != 0) {
      // Example: channel 200 at alpha 128 gives (25600 + 127) / 255 = 100.
      auto premultiply = [a](uint32_t c) { return (c * a + 127) / 255; };
      argb =
          (a << 24) | (premultiply(in[0]) << 16) | (premultiply(in[1]) << 8) | premultiply(in[2]);
    }
    // All four bytes are read before the word is written back over them. memcpy stores the word in
    // Cairo's native byte order.
    std::memcpy(in, &argb, sizeof argb);
  }
  cairo_surface_t* surface = cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32,
                                                                 image.width, image.height, stride);
  // Cairo tells user data apart by the key's address only, so a single static object is enough.
  static const cairo_user_data_key_t kPixelsKey{};
  // On success Cairo calls FreeDecodedPixels when the surface is destroyed. On failure the release
  // below is never reached, so image.rgba still frees the pixels.
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
      cairo_surface_set_user_data(surface, &kPixelsKey, pixels, FreeDecodedPixels) !=
          CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return nullptr;
  }
  image.rgba.release(); // the surface frees them now
  cairo_surface_mark_dirty(surface);
  *pixelWidth = image.width;
  *pixelHeight = image.height;
  // The width and height outputs are written only on success.
  return std::make_shared<const APIBitmap>(surface);
}

// A face that cannot be built from the data registers nothing. Registering an existing ID again
// replaces its face.
bool IGraphicsCairo::RegisterFont(const char* fontID, const FontDataPtr& data) {
  std::shared_ptr<const CairoFontFace> face = CairoFontFace::Create(data);
  if (!face) return false;
  mFonts[fontID] = std::move(face);
  return true;
}

bool IGraphicsCairo::FontIsRegistered(const char* fontID) const {
  return FindFont(fontID) != nullptr;
}

const CairoFontFace* IGraphicsCairo::FindFont(const char* fontID) const {
  // A null ID is looked up under an empty key rather than dereferenced.
  auto it = mFonts.find(fontID ? fontID : "");
  return it == mFonts.end() ? nullptr : it->second.get();
}

// ---- Drawing ---------------------------------------------------------------------

bool IGraphicsCairo::SetSourceColor(const IColor& color, const IBlend* pBlend) {
  // Returning false when there is no context or the colour would be invisible lets every caller
  // skip building its path. Channels are clamped to 0..255 and scaled to 0..1, and alpha is
  // multiplied by the blend opacity: A 128 at opacity 0.5 gives about 0.25.
  if (!mContext) return false;
  const double alpha = std::clamp(color.A, 0, 255) / 255.0 * OpacityOf(pBlend);
  if (alpha <= 0.0) return false;
  cairo_set_source_rgba(mContext, std::clamp(color.R, 0, 255) / 255.0,
                        std::clamp(color.G, 0, 255) / 255.0, std::clamp(color.B, 0, 255) / 255.0,
                        alpha);
  return true;
}

void IGraphicsCairo::PathRoundRect(const IRECT& bounds, float cornerRadius) {
  // Capping the radius at half the shorter side makes the arcs meet. In a 40 by 20 box, radius 15
  // becomes 10 and the short sides become semicircles.
  const double r =
      std::clamp(static_cast<double>(cornerRadius), 0.0, 0.5 * std::min(bounds.W(), bounds.H()));
  // A new sub-path keeps the first arc from being joined by a line to any earlier current point.
  cairo_new_sub_path(mContext);
  if (r <= 0.0) {
    cairo_rectangle(mContext, bounds.L, bounds.T, bounds.W(), bounds.H());
    return;
  }
  const double degrees = std::numbers::pi / 180.0;
  // The arcs go clockwise in Cairo's downward y, starting at the top-right corner.
  cairo_arc(mContext, bounds.R - r, bounds.T + r, r, -90 * degrees, 0);
  cairo_arc(mContext, bounds.R - r, bounds.B - r, r, 0, 90 * degrees);
  cairo_arc(mContext, bounds.L + r, bounds.B - r, r, 90 * degrees, 180 * degrees);
  cairo_arc(mContext, bounds.L + r, bounds.T + r, r, 180 * degrees, 270 * degrees);
  cairo_close_path(mContext);
}

// The clip holds the picture to the bounds. The translate puts the source offset (srcX, srcY), in
// layout units, at the bounds' top-left. Scaling by 1/scale turns the picture's pixels into layout
// units, so a picture at scale 2 draws at half its pixel size.
void IGraphicsCairo::DrawBitmap(const IBitmap& bitmap, const IRECT& bounds, int srcX, int srcY,
                                const IBlend* pBlend) {
  if (!mContext || !bitmap.IsValid() || bounds.Empty()) return;
  const double opacity = OpacityOf(pBlend);
  if (opacity <= 0.0) return;
  const double scale = bitmap.GetScale();
  cairo_save(mContext);
  cairo_rectangle(mContext, bounds.L, bounds.T, bounds.W(), bounds.H());
  cairo_clip(mContext);
  cairo_translate(mContext, bounds.L - srcX, bounds.T - srcY);
  cairo_scale(mContext, 1.0 / scale, 1.0 / scale);
  cairo_set_source_surface(mContext, bitmap.GetAPIBitmap()->GetSurface(), 0, 0);
  cairo_pattern_set_filter(cairo_get_source(mContext), CAIRO_FILTER_GOOD);
  // The filter reaches past the picture's edges when it scales: it finds the
  // edge pixels there rather than transparency, so an opaque picture stays
  // opaque up to its edges.
  cairo_pattern_set_extend(cairo_get_source(mContext), CAIRO_EXTEND_PAD);
  cairo_paint_with_alpha(mContext, opacity);
  cairo_restore(mContext);
}

void IGraphicsCairo::FillRect(const IColor& color, const IRECT& bounds, const IBlend* pBlend) {
  if (!SetSourceColor(color, pBlend)) return;
  cairo_rectangle(mContext, bounds.L, bounds.T, bounds.W(), bounds.H());
  cairo_fill(mContext);
}

// Cairo strokes along the path's centre, so half the thickness lies outside the bounds.
void IGraphicsCairo::DrawRect(const IColor& color, const IRECT& bounds, const IBlend* pBlend,
                              float thickness) {
  if (!SetSourceColor(color, pBlend)) return;
  cairo_rectangle(mContext, bounds.L, bounds.T, bounds.W(), bounds.H());
  cairo_set_line_width(mContext, thickness);
  cairo_stroke(mContext);
}

void IGraphicsCairo::FillRoundRect(const IColor& color, const IRECT& bounds, float cornerRadius,
                                   const IBlend* pBlend) {
  if (!SetSourceColor(color, pBlend)) return;
  PathRoundRect(bounds, cornerRadius);
  cairo_fill(mContext);
}

void IGraphicsCairo::DrawRoundRect(const IColor& color, const IRECT& bounds, float cornerRadius,
                                   const IBlend* pBlend, float thickness) {
  if (!SetSourceColor(color, pBlend)) return;
  PathRoundRect(bounds, cornerRadius);
  cairo_set_line_width(mContext, thickness);
  cairo_stroke(mContext);
}

void IGraphicsCairo::FillTriangle(const IColor& color, float x1, float y1, float x2, float y2,
                                  float x3, float y3, const IBlend* pBlend) {
  if (!SetSourceColor(color, pBlend)) return;
  cairo_move_to(mContext, x1, y1);
  cairo_line_to(mContext, x2, y2);
  cairo_line_to(mContext, x3, y3);
  cairo_close_path(mContext);
  cairo_fill(mContext);
}

void IGraphicsCairo::DrawLine(const IColor& color, float x1, float y1, float x2, float y2,
                              const IBlend* pBlend, float thickness) {
  if (!SetSourceColor(color, pBlend)) return;
  cairo_move_to(mContext, x1, y1);
  cairo_line_to(mContext, x2, y2);
  cairo_set_line_width(mContext, thickness);
  cairo_stroke(mContext);
}

void IGraphicsCairo::FillCircle(const IColor& color, float cx, float cy, float r,
                                const IBlend* pBlend) {
  // A circle without a positive radius returns before the source colour is set.
  if (r <= 0.f || !SetSourceColor(color, pBlend)) return;
  cairo_new_sub_path(mContext);
  cairo_arc(mContext, cx, cy, r, 0, 2 * std::numbers::pi);
  cairo_fill(mContext);
}

void IGraphicsCairo::DrawDropShadow(const IRECT& bounds, float cornerRadius, float blur,
                                    float xOffset, float yOffset, const IColor& color,
                                    const IBlend* pBlend) {
  if (!mContext) return;
  const IRECT shadow = bounds.GetTranslated(xOffset, yOffset);
  // Written as a negated comparison, so a NaN blur also takes the plain, sharp fill.
  if (!(blur > 0.f)) {
    FillRoundRect(color, shadow, cornerRadius, pBlend);
    return;
  }
  const double opacity = OpacityOf(pBlend);
  if (opacity <= 0.0) return;
  // A blurred edge approximated by stacked layers from blur/2 outside the
  // shape to blur/2 inside it. Added (not composited over each other) in a
  // group of their own, their alphas sum to a ramp across the edge that
  // reaches half strength on the edge itself and full strength inside.
  constexpr int kLayers = 8;
  // Each layer carries an eighth of the colour's alpha. The blend opacity is applied once to the
  // whole group, not to each layer.
  const double alpha = std::clamp(color.A, 0, 255) / 255.0 / kLayers;
  cairo_push_group(mContext);
  // cairo_push_group saves the context state and cairo_pop_group_to_source restores it, so the ADD
  // operator ends with the group.
  cairo_set_operator(mContext, CAIRO_OPERATOR_ADD);
  cairo_set_source_rgba(mContext, std::clamp(color.R, 0, 255) / 255.0,
                        std::clamp(color.G, 0, 255) / 255.0, std::clamp(color.B, 0, 255) / 255.0,
                        alpha);
  for (int i = 0; i < kLayers; ++i) {
    // Example: blur 8 gives pads from 3.5 for the first layer down to -3.5 for the last, one unit
    // apart. A point on the shape's edge lies inside the four layers with a positive pad, which
    // makes half strength.
    const float pad = blur * (0.5f - (i + 0.5f) / kLayers);
    const IRECT r = shadow.GetPadded(pad);
    if (r.Empty()) continue;
    // The corner radius grows and shrinks with the pad so the layers stay parallel, and it never
    // goes below zero.
    PathRoundRect(r, std::max(cornerRadius + pad, 0.f));
    cairo_fill(mContext);
  }
  cairo_pop_group_to_source(mContext);
  cairo_paint_with_alpha(mContext, opacity);
}

// Must be paired with EndGroup. Everything drawn in between goes into an offscreen group that is
// composited in one step.
void IGraphicsCairo::StartGroup() {
  if (mContext) cairo_push_group(mContext);
}

void IGraphicsCairo::EndGroup(const IBlend* pBlend) {
  if (!mContext) return;
  cairo_pop_group_to_source(mContext);
  const double opacity = OpacityOf(pBlend);
  // At zero opacity the group is dropped and nothing is painted.
  if (opacity > 0.0) cairo_paint_with_alpha(mContext, opacity);
  // The group is the source no longer.
  cairo_set_source_rgb(mContext, 0.0, 0.0, 0.0);
}

// The width comes from the font face, and the height is simply the font size. bounds is replaced
// by a box of that size placed by the two alignments. Example: centred in 0..100 with width 40
// gives a left edge of 30. An unknown font or a null string gives a zero-width box.
float IGraphicsCairo::MeasureText(const IText& text, const char* str, IRECT& bounds) const {
  const CairoFontFace* pFace = FindFont(text.mFont);
  const float width = pFace && str ? pFace->MeasureWidth(DecodeUTF8(str), text.mSize) : 0.f;
  const float height = text.mSize;

  float left = bounds.L;
  switch (text.mAlign) {
  case EAlign::Near:
    left = bounds.L;
    break;
  case EAlign::Center:
    left = bounds.MW() - 0.5f * width;
    break;
  case EAlign::Far:
    left = bounds.R - width;
    break;
  }
  float top = bounds.T;
  switch (text.mVAlign) {
  case EVAlign::Top:
    top = bounds.T;
    break;
  case EVAlign::Middle:
    top = bounds.MH() - 0.5f * height;
    break;
  case EVAlign::Bottom:
    top = bounds.B - height;
    break;
  }
  bounds = IRECT(left, top, left + width, top + height);
  return width;
}

void IGraphicsCairo::DrawText(const IText& text, const char* str, const IRECT& bounds,
                              const IBlend* pBlend) {
  const CairoFontFace* pFace = FindFont(text.mFont);
  // Checking the colour last means the source is set only when there is something to draw.
  if (!pFace || !str || !*str || !SetSourceColor(text.mFGColor, pBlend)) return;
  IRECT box = bounds;
  MeasureText(text, str, box);
  cairo_save(mContext);
  // The rotation is in degrees, about the centre of the measured box.
  if (text.mAngle != 0.f) {
    cairo_translate(mContext, box.MW(), box.MH());
    cairo_rotate(mContext, text.mAngle * std::numbers::pi / 180.0);
    cairo_translate(mContext, -box.MW(), -box.MH());
  }
  cairo_new_path(mContext);
  // The baseline sits one ascent below the top of the measured box.
  pFace->AppendPath(mContext, DecodeUTF8(str), box.L, box.T + pFace->Ascent(text.mSize),
                    text.mSize);
  // The winding rule fills overlapping glyph contours solidly. The restore below then undoes both
  // the rule and the rotation.
  cairo_set_fill_rule(mContext, CAIRO_FILL_RULE_WINDING);
  cairo_fill(mContext);
  cairo_restore(mContext);
}

} // namespace iplug::igraphics
