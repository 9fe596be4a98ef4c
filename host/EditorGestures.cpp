/*
 * Turns gesture text from the command line into EditorGesture values and replays them on an open
 * editor view as pointer events. The parsers split the text on colons and check each part.
 * EditorControlPoint maps a parameter name to a fixed layout point, and EditorDriver multiplies
 * that point by the draw scale it tracks in mScale before sending press, move, release or wheel
 * events to the child view, then calls the instance's Idle. SetScale verifies the new width before
 * it updates mScale, so later gestures are aimed at the scale the editor really took. ReadFrame
 * copies the view's pixels, and WritePNGFile encodes them in memory before writing and committing
 * the file.
 */
#include "host/EditorGestures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

#include "host/HostError.h"
#include "host/SafeOutputFile.h"
#include "host/Text.h"

namespace murvhost {

using hostwindow::kModNone;
using hostwindow::kModShift;

namespace {

// Where the MURV editor draws each control (the middle of its rectangle), in
// layout units at draw scale 1.
struct ControlPoint {
  const char* name;
  EditorPoint point;
};
// The names are compared exactly and case-sensitively in EditorControlPoint. A parameter missing
// from this table makes CheckTargets and PixelsOf throw, even when the instance has that
// parameter.
constexpr ControlPoint kControlPoints[] = {
    {"Amount", {165.f, 119.f}}, {"Area", {75.f, 227.f}},   {"Mix", {165.f, 333.f}},
    {"Volume", {120.f, 505.f}}, {"Bypass", {63.f, 335.f}},
};

// A drag moves the pointer at most this far (layout units) per event, in at
// most kMaxDragEvents events: a longer drag takes longer strides, so that any
// drag is done in bounded time.
constexpr double kDragStep = 4.0;
// Example: a drag of 100 units takes ceil(100 / 4) = 25 events of 4 units each. A drag of 1e6
// units would need 250000 events, so it is capped at 4096 events of about 244 units each.
constexpr double kMaxDragEvents = 4096;
// The farthest a drag (layout units) or the wheel (steps) goes: far beyond
// where every control reaches its end (a few thousand units for a fine drag
// of the big knob), and small enough for the pointer's float coordinates.
constexpr double kMaxGesture = 1e6;

// Splits at every colon and keeps empty parts: "Mix:" gives {"Mix", ""}, "a::b" gives {"a", "",
// "b"}, and text with no colon gives one part. When find returns npos, colon - start is larger
// than the rest of the text, so substr takes the remainder.
std::vector<std::string> SplitColons(const std::string& text) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t colon = text.find(':', start);
    parts.push_back(text.substr(start, colon - start));
    if (colon == std::string::npos) break;
    start = colon + 1;
  }
  return parts;
}

} // namespace

// Example: "Mix:-20:fine" gives a Drag of Mix by -20 units with fine set. Because the colon is the
// separator, a name that contains a colon cannot be given. WholeNumber decides which spellings of
// DY are accepted.
EditorGesture ParseDragGesture(const std::string& text) {
  const std::string where = "--drag " + Quoted(text) + ": ";
  const std::vector<std::string> parts = SplitColons(text);
  // Fewer than two parts means the text has no colon at all; more than three means it has extra
  // colons.
  if (parts.size() < 2 || parts.size() > 3) throw HostError(where + "expected NAME:DY[:fine]");
  if (parts[0].empty()) throw HostError(where + "the parameter name is missing");
  const std::optional<double> dy = WholeNumber(parts[1]);
  if (!dy) throw HostError(where + Quoted(parts[1]) + " is not a number of layout units");
  if (parts.size() == 3 && parts[2] != "fine")
    throw HostError(where + "the third part may only be \"fine\", not " + Quoted(parts[2]));
  // fine is true exactly when a third part was given, and the check above has already made sure
  // that part is "fine".
  return {EditorGesture::Kind::Drag, parts[0], *dy, parts.size() == 3};
}

// Same shape as the drag parser, but without the fine part. The number of steps is not limited
// here; Apply clamps it.
EditorGesture ParseWheelGesture(const std::string& text) {
  const std::string where = "--wheel " + Quoted(text) + ": ";
  const std::vector<std::string> parts = SplitColons(text);
  if (parts.size() != 2) throw HostError(where + "expected NAME:STEPS");
  if (parts[0].empty()) throw HostError(where + "the parameter name is missing");
  const std::optional<double> steps = WholeNumber(parts[1]);
  if (!steps) throw HostError(where + Quoted(parts[1]) + " is not a number of steps");
  return {EditorGesture::Kind::Wheel, parts[0], *steps, false};
}

// Any non-empty text becomes the name, colons included. Whether the effect has that parameter is
// only checked later, by CheckTargets or PixelsOf.
EditorGesture ParseClickGesture(const std::string& text) {
  if (text.empty()) throw HostError("--click: the parameter name is missing");
  return {EditorGesture::Kind::Click, text, 0.0, false};
}

// A linear search of the fixed table. point may be null when the caller only asks whether the
// control exists, as CheckTargets does.
bool EditorControlPoint(const std::string& name, EditorPoint* point) {
  for (const ControlPoint& control : kControlPoints) {
    if (name == control.name) {
      if (point) *point = control.point;
      return true;
    }
  }
  return false;
}

// ---- EditorDriver ------------------------------------------------------------

EditorDriver::EditorDriver(Instance& instance, HostEditor& editor)
    : mInstance(instance), mEditor(editor) {
  // Checked when the driver is built so a driver is never made for an editor without a view.
  // View() still checks again, because the view can be removed later.
  if (!mEditor.Child()) throw HostError("the editor opened no view");
}

// Looks up the child on every call instead of keeping a pointer, so a view that was removed or
// replaced is noticed rather than used.
HostChildView& EditorDriver::View() const {
  HostChildView* child = mEditor.Child();
  if (!child) throw HostError("the editor's view went away");
  return *child;
}

// Lets a caller reject a whole list of gestures before any event reaches the editor. It throws on
// the first gesture that names an unknown parameter or control.
void EditorDriver::CheckTargets(const std::vector<EditorGesture>& gestures) const {
  for (const EditorGesture& gesture : gestures) {
    if (!mInstance.FindParameterByName(gesture.name))
      throw HostError("the effect has no parameter " + Quoted(gesture.name));
    if (!EditorControlPoint(gesture.name, nullptr))
      throw HostError("the editor shows no control for " + Quoted(gesture.name));
  }
}

// Example: Amount at (165, 119) becomes (330, 238) at scale 2.
EditorPoint EditorDriver::PixelsOf(const std::string& name) const {
  EditorPoint point;
  if (!EditorControlPoint(name, &point))
    throw HostError("the editor shows no control for " + Quoted(name));
  return {static_cast<float>(point.x * mScale), static_cast<float>(point.y * mScale)};
}

double EditorDriver::Scale() const {
  return mScale;
}

void CheckEditorScale(double scale) {
  // NaN fails every comparison, so the isfinite test is what rejects it, along with the
  // infinities.
  if (!std::isfinite(scale) || scale < kEditorMinScale || scale > kEditorMaxScale) {
    char text[128];
    std::snprintf(text, sizeof text, "--scale must be %g to %g, not %g", kEditorMinScale,
                  kEditorMaxScale, scale);
    throw HostError(text);
  }
}

void EditorDriver::SetScale(double scale) {
  CheckEditorScale(scale);
  // At the same scale the factor would be 1 and the drag would go nowhere, so no events are sent.
  if (scale == mScale) return;
  HostChildView& view = View();
  const int width = view.PixelWidth();
  const int height = view.PixelHeight();
  // The handle lies under the view's last pixel; the drag ends where that
  // pixel lies at the new scale, so both ratios to the press are the same.
  const float pressX = static_cast<float>(width - 1);
  const float pressY = static_cast<float>(height - 1);
  // Example: a view 400 pixels wide going from scale 1 to 1.5 is pressed at x = 399 and released
  // at x = 598.5.
  const double factor = scale / mScale;
  view.MouseDown(pressX, pressY, kModNone);
  view.MouseDrag(static_cast<float>(pressX * factor), static_cast<float>(pressY * factor),
                 kModNone);
  view.MouseUp(static_cast<float>(pressX * factor), static_cast<float>(pressY * factor), kModNone);
  // Idle lets the instance act on the drag before the view's new width is measured.
  mInstance.Idle();

  // Example: a width of 400 at scale 1 going to 1.5 expects 600. A difference of more than one
  // pixel throws, and mScale keeps its old value.
  const double expected = width / mScale * scale;
  if (std::fabs(View().PixelWidth() - expected) > 1.0) {
    char text[160];
    std::snprintf(text, sizeof text,
                  "the editor did not take the scale %g: its view is %d pixels wide, not %.0f",
                  scale, View().PixelWidth(), expected);
    throw HostError(text);
  }
  mScale = scale;
}

// Every gesture is aimed at the middle of the control at the current scale. Each one ends with
// Idle, which delivers the automation requests the gesture caused.
void EditorDriver::Apply(const EditorGesture& gesture) {
  HostChildView& view = View();
  const EditorPoint at = PixelsOf(gesture.name);
  switch (gesture.kind) {
  case EditorGesture::Kind::Click:
    view.MouseDown(at.x, at.y, kModNone);
    view.MouseUp(at.x, at.y, kModNone);
    break;
  case EditorGesture::Kind::Wheel: {
    // Clamped before it becomes a float (1e300 would not fit).
    const double steps = std::clamp(gesture.amount, -kMaxGesture, kMaxGesture);
    view.MouseWheel(at.x, at.y, static_cast<float>(steps), kModNone);
    break;
  }
  case EditorGesture::Kind::Drag: {
    // Shift is held on the press, on every move and on the release of a fine drag.
    const uint32_t modifiers = gesture.fine ? kModShift : kModNone;
    const double amount = std::clamp(gesture.amount, -kMaxGesture, kMaxGesture);
    // Counted in double and bounded before it becomes an int.
    const int steps =
        static_cast<int>(std::clamp(std::ceil(std::fabs(amount) / kDragStep), 1.0, kMaxDragEvents));
    view.MouseDown(at.x, at.y, modifiers);
    float y = at.y;
    for (int i = 1; i <= steps; ++i) {
      // Upward is toward smaller y.
      y = static_cast<float>(at.y - amount * mScale * i / steps);
      view.MouseDrag(at.x, y, modifiers);
    }
    view.MouseUp(at.x, y, modifiers);
    break;
  }
  }
  mInstance.Idle();
}

// Zero, negative and NaN durations send nothing to the view.
void EditorDriver::Advance(double ms) {
  if (ms > 0.0) View().AdvanceClock(ms);
}

std::vector<uint8_t> EditorDriver::ReadFrame(int* width, int* height) const {
  HostChildView& view = View();
  const int w = view.PixelWidth();
  const int h = view.PixelHeight();
  if (w < 1 || h < 1) throw HostError("the editor's view has no size");
  // Sized in size_t so that width × height × 4 cannot overflow int. The row stride passed is w * 4
  // bytes, so the rows are packed with no padding.
  std::vector<uint8_t> rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  view.ReadFrame(rgba.data(), w * 4);
  if (width) *width = w;
  if (height) *height = h;
  return rgba;
}

// ---- PNG files -------------------------------------------------------------------

void WritePNGFile(SafeOutputFile& file, const std::vector<uint8_t>& rgba, int width, int height) {
  // A buffer shorter than width × height × 4 bytes is refused through file.Fail before anything is
  // encoded.
  if (width < 1 || height < 1 ||
      rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
    file.Fail("there is no frame to write");

  std::vector<uint8_t> png;
  // stb hands over the encoded PNG in chunks. Appending each chunk builds the whole picture in
  // memory before any of it reaches the file.
  const auto append = [](void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
  };
  // When the encoder fails or gives no bytes, this throws before Write, so nothing has been
  // written to the file.
  if (!stbi_write_png_to_func(append, &png, width, height, 4, rgba.data(), width * 4) ||
      png.empty())
    throw HostError("cannot encode the frame as PNG");

  file.Write(png.data(), png.size());
  // Committed only after the whole PNG has been written.
  file.Commit();
}

} // namespace murvhost
