#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/HostEditor.h"
#include "host/Instance.h"
#include "host/SafeOutputFile.h"

namespace murvhost {

// What a user does with the mouse in an open editor, the way the window
// system reports it: press, move, release, wheel, in the view's pixels.
//
// The host aims by the parameter a control shows, like a user who reads the
// legends: EditorControlPoint gives the middle of that control in the editor's
// layout units (at draw scale 1), from where the MURV editor is known to draw it.

struct EditorGesture {
  enum class Kind { Drag, Wheel, Click };
  Kind kind = Kind::Click;
  std::string name;  // the parameter whose control is aimed at
  double amount = 0; // Drag: layout units, positive upward; Wheel: steps
  bool fine = false; // Drag: Shift held
};

// "NAME:DY" or "NAME:DY:fine"; throws HostError with one line when malformed.
EditorGesture ParseDragGesture(const std::string& text);
// "NAME:STEPS"; throws HostError with one line when malformed.
EditorGesture ParseWheelGesture(const std::string& text);
// "NAME"; throws HostError when empty.
EditorGesture ParseClickGesture(const std::string& text);

struct EditorPoint {
  float x = 0.f;
  float y = 0.f;
};

// The middle of the control that shows the parameter with that name, in
// layout units; false when the editor shows no such control.
bool EditorControlPoint(const std::string& name, EditorPoint* point);

// The draw scales the editor takes.
inline constexpr float kEditorMinScale = 0.5f;
inline constexpr float kEditorMaxScale = 2.0f;

// Throws HostError with one line unless kEditorMinScale <= scale <= kEditorMaxScale.
void CheckEditorScale(double scale);

// Drives the open editor of one instance. The editor starts at draw scale 1,
// as a new instance's first editor does; the driver keeps track of the scale
// it sets from there.
class EditorDriver {
public:
  // Throws HostError when the editor attached no view.
  EditorDriver(Instance& instance, HostEditor& editor);

  // Checks that every gesture names a parameter of the instance that the
  // editor shows a control for; throws HostError naming the first that does
  // not.
  void CheckTargets(const std::vector<EditorGesture>& gestures) const;

  // Scales the editor the way a user does: drags the corner handle from the
  // view's bottom-right pixel out to the same pixel at the new scale.
  // Throws HostError for a scale outside kEditorMinScale ... kEditorMaxScale
  // or one that the editor did not take.
  void SetScale(double scale);

  // The gesture at its control, then the host's idle time.
  void Apply(const EditorGesture& gesture);

  // Advances the editor's clock (its frame ticks and animations).
  void Advance(double ms);

  // The current frame as straight 8-bit RGBA, rows top to bottom.
  std::vector<uint8_t> ReadFrame(int* width, int* height) const;

  // The draw scale the driver has set (1 until SetScale).
  double Scale() const;

private:
  HostChildView& View() const;
  EditorPoint PixelsOf(const std::string& name) const;

  Instance& mInstance;
  HostEditor& mEditor;
  double mScale = 1.0;
};

// Writes the RGBA frame as a PNG picture into `file` and commits it. Throws
// HostError with one line, leaving nothing behind, when it cannot.
void WritePNGFile(SafeOutputFile& file, const std::vector<uint8_t>& rgba, int width, int height);

} // namespace murvhost
