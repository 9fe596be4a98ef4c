#pragma once

#include <algorithm>
#include <cmath>
#include <cstring>

// Plain value types of the editor toolkit: rectangles, colours, text styles,
// mouse state and the enumerations that controls and the drawing context share.

namespace iplug::igraphics {

enum class EDirection { Vertical = 0, Horizontal = 1 };

// How the corner resizer acts: scale the fixed layout, or change the layout's size.
enum class EUIResizerMode { Scale = 0, Size = 1 };

enum class EAlign { Near = 0, Center = 1, Far = 2 };
enum class EVAlign { Top = 0, Middle = 1, Bottom = 2 };

// An ARGB colour with 8-bit channels held in ints (0 ... 255).
struct IColor {
  int A = 255;
  int R = 0;
  int G = 0;
  int B = 0;

  constexpr IColor() = default;
  constexpr IColor(int a, int r, int g, int b) : A(a), R(r), G(g), B(b) {}

  constexpr bool operator==(const IColor& other) const = default;

  // The same colour with its alpha multiplied by `weight` (0 ... 1).
  IColor WithOpacity(float weight) const {
    const float w = std::clamp(weight, 0.f, 1.f);
    return IColor(static_cast<int>(std::lround(A * w)), R, G, B);
  }
};

inline constexpr IColor COLOR_TRANSPARENT(0, 0, 0, 0);
inline constexpr IColor COLOR_TRANSLUCENT(10, 0, 0, 0);
inline constexpr IColor COLOR_BLACK(255, 0, 0, 0);
inline constexpr IColor COLOR_WHITE(255, 255, 255, 255);
inline constexpr IColor COLOR_RED(255, 255, 0, 0);
inline constexpr IColor COLOR_GREEN(255, 0, 255, 0);
inline constexpr IColor COLOR_BLUE(255, 0, 0, 255);
inline constexpr IColor COLOR_YELLOW(255, 255, 255, 0);
inline constexpr IColor COLOR_ORANGE(255, 255, 127, 0);
inline constexpr IColor COLOR_GRAY(255, 127, 127, 127);
inline constexpr IColor COLOR_LIGHT_GRAY(255, 240, 240, 240);
inline constexpr IColor COLOR_MID_GRAY(255, 200, 200, 200);
inline constexpr IColor COLOR_DARK_GRAY(255, 70, 70, 70);

// A rectangle in layout units: left, top, right, bottom (y grows downward).
struct IRECT {
  float L = 0.f;
  float T = 0.f;
  float R = 0.f;
  float B = 0.f;

  constexpr IRECT() = default;
  constexpr IRECT(float l, float t, float r, float b) : L(l), T(t), R(r), B(b) {}

  static constexpr IRECT MakeXYWH(float x, float y, float w, float h) {
    return IRECT(x, y, x + w, y + h);
  }

  constexpr bool operator==(const IRECT& other) const = default;

  constexpr float W() const { return R - L; }
  constexpr float H() const { return B - T; }
  constexpr float MW() const { return 0.5f * (L + R); }
  constexpr float MH() const { return 0.5f * (T + B); }
  constexpr float Area() const { return W() * H(); }
  constexpr bool Empty() const { return !(R > L && B > T); }

  // Half-open on the right and bottom edges, so neighbouring rectangles never
  // both claim a point on their shared edge.
  constexpr bool Contains(float x, float y) const { return x >= L && x < R && y >= T && y < B; }
  constexpr bool Contains(const IRECT& r) const {
    return r.L >= L && r.R <= R && r.T >= T && r.B <= B;
  }
  constexpr bool Intersects(const IRECT& r) const {
    return !Empty() && !r.Empty() && r.L < R && r.R > L && r.T < B && r.B > T;
  }

  IRECT Union(const IRECT& r) const {
    if (Empty()) return r;
    if (r.Empty()) return *this;
    return IRECT(std::min(L, r.L), std::min(T, r.T), std::max(R, r.R), std::max(B, r.B));
  }
  IRECT Intersect(const IRECT& r) const {
    if (!Intersects(r)) return IRECT();
    return IRECT(std::max(L, r.L), std::max(T, r.T), std::min(R, r.R), std::min(B, r.B));
  }

  // Grows (positive) or shrinks (negative) every side by `pad`.
  constexpr IRECT GetPadded(float pad) const { return IRECT(L - pad, T - pad, R + pad, B + pad); }
  constexpr IRECT GetPadded(float l, float t, float r, float b) const {
    return IRECT(L + l, T + t, R + r, B + b);
  }
  constexpr IRECT GetHPadded(float pad) const { return IRECT(L - pad, T, R + pad, B); }
  constexpr IRECT GetVPadded(float pad) const { return IRECT(L, T - pad, R, B + pad); }

  constexpr IRECT GetTranslated(float x, float y) const {
    return IRECT(L + x, T + y, R + x, B + y);
  }
  constexpr IRECT GetHShifted(float x) const { return GetTranslated(x, 0.f); }
  constexpr IRECT GetVShifted(float y) const { return GetTranslated(0.f, y); }

  // Every coordinate multiplied by `scale` (layout units to pixels and back).
  constexpr IRECT GetScaled(float scale) const {
    return IRECT(L * scale, T * scale, R * scale, B * scale);
  }

  // A w x h rectangle with the same centre.
  constexpr IRECT GetCentredInside(float w, float h) const {
    return IRECT(MW() - 0.5f * w, MH() - 0.5f * h, MW() + 0.5f * w, MH() + 0.5f * h);
  }

  constexpr IRECT GetFromTop(float h) const { return IRECT(L, T, R, T + h); }
  constexpr IRECT GetFromBottom(float h) const { return IRECT(L, B - h, R, B); }
  constexpr IRECT GetFromLeft(float w) const { return IRECT(L, T, L + w, B); }
  constexpr IRECT GetFromRight(float w) const { return IRECT(R - w, T, R, B); }

  // Whole numbers outward, so that a rectangle covers every pixel it touches.
  IRECT GetPixelAligned() const {
    return IRECT(std::floor(L), std::floor(T), std::ceil(R), std::ceil(B));
  }

  // Clamps a point into the rectangle.
  void Constrain(float& x, float& y) const {
    x = std::clamp(x, L, std::max(L, R));
    y = std::clamp(y, T, std::max(T, B));
  }
};

inline constexpr char DEFAULT_FONT[] = "Roboto-Regular";
inline constexpr float DEFAULT_TEXT_SIZE = 14.f;

// A text style: size in layout units (the height from the face's ascent to its
// descent), colour, font identifier, alignment within a rectangle, and the
// colours of a text-entry field drawn in this style.
struct IText {
  float mSize = DEFAULT_TEXT_SIZE;
  IColor mFGColor = COLOR_BLACK;
  char mFont[64] = {};
  EAlign mAlign = EAlign::Center;
  EVAlign mVAlign = EVAlign::Middle;
  float mAngle = 0.f;
  IColor mTextEntryBGColor = COLOR_WHITE;
  IColor mTextEntryFGColor = COLOR_BLACK;

  IText(float size = DEFAULT_TEXT_SIZE, const IColor& color = COLOR_BLACK,
        const char* fontID = nullptr, EAlign align = EAlign::Center,
        EVAlign valign = EVAlign::Middle, float angle = 0.f,
        const IColor& textEntryBGColor = COLOR_WHITE, const IColor& textEntryFGColor = COLOR_BLACK)
      : mSize(size), mFGColor(color), mAlign(align), mVAlign(valign), mAngle(angle),
        mTextEntryBGColor(textEntryBGColor), mTextEntryFGColor(textEntryFGColor) {
    SetFont(fontID ? fontID : DEFAULT_FONT);
  }

  void SetFont(const char* fontID) {
    std::strncpy(mFont, fontID, sizeof(mFont) - 1);
    mFont[sizeof(mFont) - 1] = '\0';
  }
};

inline const IText DEFAULT_TEXT{};

// Opacity applied to one drawing call (1 = as drawn, 0 = invisible).
struct IBlend {
  float mWeight = 1.f;
  constexpr explicit IBlend(float weight = 1.f) : mWeight(weight) {}
};

// Mouse buttons and keyboard modifiers held during a pointer event.
struct IMouseMod {
  bool L = false; // left button
  bool R = false; // right button
  bool S = false; // shift
  bool C = false; // control
  bool A = false; // alt
  int touchID = 0;

  constexpr IMouseMod() = default;
  constexpr IMouseMod(bool l, bool r = false, bool s = false, bool c = false, bool a = false)
      : L(l), R(r), S(s), C(c), A(a) {}
};

} // namespace iplug::igraphics
