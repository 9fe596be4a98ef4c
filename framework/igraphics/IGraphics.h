#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "IBitmap.h"
#include "IControl.h"
#include "IGraphicsStructs.h"

namespace iplug::igraphics {

class IGEditorDelegate;

// Where the platform's lookup found a resource: a file, or bytes inside the
// loaded module.
struct ResourceLocation {
  enum class EKind { None, File, Memory };
  EKind kind = EKind::None;
  std::string path;              // kind File
  const uint8_t* data = nullptr; // kind Memory
  size_t size = 0;               // kind Memory

  bool Found() const { return kind != EKind::None; }
  static ResourceLocation File(std::string filePath) {
    ResourceLocation loc;
    loc.kind = EKind::File;
    loc.path = std::move(filePath);
    return loc;
  }
  static ResourceLocation Memory(const uint8_t* bytes, size_t count) {
    ResourceLocation loc;
    loc.kind = EKind::Memory;
    loc.data = bytes;
    loc.size = count;
    return loc;
  }
};

// Raw bytes of a loaded font file, shared by every drawing context.
using FontDataPtr = std::shared_ptr<const std::vector<uint8_t>>;

// The editor's drawing context: its size and draw scale, its clock, the
// controls it owns, its picture cache and the module-wide font cache, and the
// drawing operations the controls use. A drawing back end implements the
// drawing; a platform class implements the view, the resource lookup and the
// platform's answers.
class IGraphics {
public:
  IGraphics(IGEditorDelegate& dlg, int w, int h, int fps = 0, float scale = 1.f);
  virtual ~IGraphics();

  IGraphics(const IGraphics&) = delete;
  IGraphics& operator=(const IGraphics&) = delete;

  // ---- Platform view -------------------------------------------------------

  // Takes down any earlier view, makes the view and the drawing surface, sets
  // the screen scale, lays out the controls through the delegate, sends every
  // parameter's value to them, tells the delegate the editor is open and
  // attaches the view to `pParent`. Returns the view.
  virtual void* OpenWindow(void* pParent) = 0;
  // Detaches and destroys the view; removes every control and empties the
  // picture cache. Nothing happens without a view.
  virtual void CloseWindow() = 0;
  virtual bool WindowIsOpen() const = 0;
  virtual bool PlatformSupportsMultiTouch() const = 0;

  // What the make-graphics closure hands over; each platform keeps only its own.
  virtual void SetBundleID(const char* bundleID) { (void)bundleID; }
  virtual const char* GetBundleID() const { return ""; }
  virtual void SetSharedResourcesSubPath(const char* subPath) { (void)subPath; }
  virtual const char* GetSharedResourcesSubPath() const { return ""; }
  virtual void SetWinModuleHandle(void* hInstance) { (void)hInstance; }
  virtual void* GetWinModuleHandle() const { return nullptr; }

  // Finds a resource by file name; `type` is the extension without its dot.
  virtual ResourceLocation LocateResource(const char* name, const char* type) const = 0;

  // ---- Size, scale and clock -------------------------------------------------

  int Width() const { return mWidth; }
  int Height() const { return mHeight; }
  int FPS() const { return mFPS; }
  float GetDrawScale() const { return mDrawScale; }
  float GetScreenScale() const { return mScreenScale; }
  float GetMinScale() const { return mMinScale; }
  float GetMaxScale() const { return mMaxScale; }
  // The view's size in pixels: layout size times draw scale, rounded.
  int WindowWidth() const;
  int WindowHeight() const;
  IRECT GetBounds() const { return IRECT(0.f, 0.f, float(mWidth), float(mHeight)); }

  // Sets the layout size and the draw scale (held between half and twice the
  // initial scale). When `needsPlatformResize`, the view and the host learn of
  // the new pixel size. Lays the controls out again only when the corner
  // resizer asked for layout on resize.
  void Resize(int w, int h, float scale, bool needsPlatformResize = true);
  // The display's density (device pixels per point). When the target scale
  // of the pictures changes while the view is open, the picture cache is
  // emptied and every control loads its picture again for the new target.
  void SetScreenScale(float scale);
  // The resolution that picture loads aim at: the screen scale rounded up.
  int TargetBitmapScale() const;

  // The editor's own time in milliseconds. The window system (here the host)
  // advances it; frame ticks, timers and animations read it.
  double GetClockMs() const { return mClockMs; }
  void AdvanceClock(double ms);
  // A repeating timer on the editor's clock; returns its id (never 0).
  int StartTimer(double intervalMs, std::function<void()> func);
  void StopTimer(int timerID);

  // ---- Controls ------------------------------------------------------------

  // Hands the control to the drawing context, which owns it from now on; sets
  // its delegate, drawing context, tag and group, initialises it and appends
  // it to the control list. Returns the control.
  IControl* AttachControl(IControl* pControl, int tag = kNoTag, const char* group = "");
  int NControls() const { return static_cast<int>(mControls.size()); }
  IControl* GetControl(int idx) const;
  void ForAllControls(const std::function<void(IControl&)>& func) const;
  // Puts a control (the background) first in the list, ahead of every other.
  void AttachBackgroundControl(IControl* pControl);
  // Loads the picture (one frame) and puts an unbound IBitmapControl at (0, 0)
  // first in the list.
  void AttachBackground(const char* fileName);

  // Keeps the corner resizer and stores its mode and layout flag; when one is
  // already there, deletes the new one and changes nothing.
  void AttachCornerResizer(IControl* pControl, EUIResizerMode mode, bool layoutOnResize);
  // The same with a new ICornerResizerControl of side `size` (in pixels) in
  // the bottom-right corner, drawn in `color`, `mouseOverColor` under the
  // pointer and `dragColor` while dragged.
  void AttachCornerResizer(EUIResizerMode sizeMode = EUIResizerMode::Scale,
                           bool layoutOnResize = false, const IColor& color = COLOR_TRANSLUCENT,
                           const IColor& mouseOverColor = COLOR_BLACK,
                           const IColor& dragColor = COLOR_BLACK, float size = 20.f);
  IControl* GetCornerResizer() const { return mCornerResizer.get(); }
  EUIResizerMode GetResizerMode() const { return mResizerMode; }
  bool GetLayoutOnResize() const { return mLayoutOnResize; }

  // Appends one more bubble control (kept apart from the control list).
  void AttachBubbleControl(IControl* pControl);
  // The same with a new IBubbleControl: the text style, a white fill, a
  // black outline and corners of radius 5.
  void AttachBubbleControl(const IText& text = DEFAULT_TEXT);
  // Shows `str` in a value bubble for `pCaller`, its pointer's tip at (x, y)
  // (layout units), above or beside the caller by `dir`, its content at least
  // as large as `minimumContentBounds`. Without multi-touch the first bubble
  // control shows it. With multi-touch a bubble shows only while exactly one
  // pointer holds the caller: the bubble already showing for that pointer,
  // else the next bubble control in turn. Nothing happens without a bubble
  // control.
  void ShowBubbleControl(IControl* pCaller, float x, float y, const char* str,
                         EDirection dir = EDirection::Horizontal,
                         IRECT minimumContentBounds = IRECT());
  int NBubbleControls() const { return static_cast<int>(mBubbleControls.size()); }
  IControl* GetBubbleControl(int idx) const;

  // Removes every control: the list, the bubble controls and the corner resizer.
  void RemoveAllControls();

  void EnableMouseOver(bool enable) { mEnableMouseOver = enable; }
  bool MouseOverEnabled() const { return mEnableMouseOver; }
  void EnableMultiTouch(bool enable) { mEnableMultiTouch = enable; }
  bool MultiTouchEnabled() const { return mEnableMultiTouch; }

  // A parameter value from the delegate, for every control bound to it.
  void SetControlValuesFromDelegate(int paramIdx, double normalizedValue);
  // Sends every parameter's current normalised value to the controls.
  void SendCurrentParamValuesToControls();
  // After `pCaller` changed its value, the other controls bound to the same
  // parameter take it too.
  void UpdatePeers(IControl* pCaller);
  void SetAllControlsDirty();

  IGEditorDelegate& GetDelegate() const { return mDelegate; }

  // ---- Pointer input (layout units) ----------------------------------------

  void OnMouseDown(float x, float y, const IMouseMod& mod);
  void OnMouseUp(float x, float y, const IMouseMod& mod);
  void OnMouseDrag(float x, float y, float dX, float dY, const IMouseMod& mod);
  void OnMouseDblClick(float x, float y, const IMouseMod& mod);
  void OnMouseOver(float x, float y, const IMouseMod& mod);
  void OnMouseOut();
  void OnMouseWheel(float x, float y, const IMouseMod& mod, float d);
  // The topmost control under a point: the corner resizer first, then the
  // list from its end. With `mouseOver`, the list is searched only while
  // mouse-over tracking is on.
  IControl* GetMouseControl(float x, float y, bool mouseOver) const;
  // The control that the mouse (pointer 0) pressed and holds until release.
  IControl* GetCapturedControl() const;
  // Whether any pointer holds the control, and which ones (a press captures
  // the control under it for that pointer until its release). Without
  // multi-touch every event counts as pointer 0.
  bool ControlIsCaptured(const IControl* pControl) const;
  std::vector<int> GetTouchIdentifiers(const IControl* pControl) const;

  // The corner resizer's drag: in the scaling mode the draw scale becomes the
  // scale at the press times the smaller of the horizontal and vertical
  // ratios of the pointer's pixel position to the press's.
  void OnDragResize(float x, float y);

  // ---- Drawing ---------------------------------------------------------------

  // Draws every control into the view's surface: the list in order, then the
  // bubble controls, then the corner resizer.
  void Draw();

  // Everything drawn between the two calls is composed apart and then laid
  // over the frame as one picture at the blend's opacity, so that parts that
  // overlap do not show through each other.
  virtual void StartGroup() = 0;
  virtual void EndGroup(const IBlend* pBlend = nullptr) = 0;

  // Opacity applied to everything drawn from now on (0 ... 1).
  void SetGlobalOpacity(float opacity) { mGlobalOpacity = std::clamp(opacity, 0.f, 1.f); }
  float GetGlobalOpacity() const { return mGlobalOpacity; }

  // Draws the part of the picture that starts at (srcX, srcY), in layout units
  // of the picture, into `bounds`, clipped to it.
  virtual void DrawBitmap(const IBitmap& bitmap, const IRECT& bounds, int srcX, int srcY,
                          const IBlend* pBlend = nullptr) = 0;
  // Draws frame `frameIdx` (from 0) at its size, centred in `bounds`: only the
  // source offset moves within the strip.
  void DrawBitmapFrame(const IBitmap& bitmap, const IRECT& bounds, int frameIdx,
                       const IBlend* pBlend = nullptr);
  virtual void FillRect(const IColor& color, const IRECT& bounds,
                        const IBlend* pBlend = nullptr) = 0;
  virtual void DrawRect(const IColor& color, const IRECT& bounds, const IBlend* pBlend = nullptr,
                        float thickness = 1.f) = 0;
  virtual void FillRoundRect(const IColor& color, const IRECT& bounds, float cornerRadius,
                             const IBlend* pBlend = nullptr) = 0;
  virtual void DrawRoundRect(const IColor& color, const IRECT& bounds, float cornerRadius,
                             const IBlend* pBlend = nullptr, float thickness = 1.f) = 0;
  virtual void FillTriangle(const IColor& color, float x1, float y1, float x2, float y2, float x3,
                            float y3, const IBlend* pBlend = nullptr) = 0;
  virtual void DrawLine(const IColor& color, float x1, float y1, float x2, float y2,
                        const IBlend* pBlend = nullptr, float thickness = 1.f) = 0;
  virtual void FillCircle(const IColor& color, float cx, float cy, float r,
                          const IBlend* pBlend = nullptr) = 0;
  // A soft shadow of a rounded rectangle, offset and blurred (blur in layout units).
  virtual void DrawDropShadow(const IRECT& bounds, float cornerRadius, float blur, float xOffset,
                              float yOffset, const IColor& color,
                              const IBlend* pBlend = nullptr) = 0;

  // Text in the style's font, size and colour, aligned within `bounds`.
  // Nothing is drawn while the style's font is not loaded.
  virtual void DrawText(const IText& text, const char* str, const IRECT& bounds,
                        const IBlend* pBlend = nullptr) = 0;
  // The text's box: returns its width and sets `bounds` to the box aligned
  // within the given `bounds` as DrawText would place it. The box is 0 wide
  // while the font is not loaded; it is always the style's size tall.
  virtual float MeasureText(const IText& text, const char* str, IRECT& bounds) const = 0;

  // ---- Pictures and fonts ----------------------------------------------------

  // Finds, decodes and caches a picture; see BitmapCandidateScales for the
  // files tried. `targetScale` 0 stands for the screen scale rounded up.
  // Returns the empty bitmap when no file is found or its type is refused.
  IBitmap LoadBitmap(const char* name, int nStates = 1, bool framesAreHorizontal = false,
                     int targetScale = 0);
  // Loads a TrueType font under `fontID` for this context's back end, through
  // the module-wide font cache. True when the back end accepted it.
  bool LoadFont(const char* fontID, const char* fileName);

  // The resolution factors tried for a target scale t, in order: t; then 3
  // unless t is 3; then downwards, skipping t, to 1.
  static std::vector<int> BitmapCandidateScales(int targetScale);
  // "name.ext" at scale 1; "name@<s>x.ext" above.
  static std::string ScaledResourceName(const std::string& name, int scale);
  // Whether the back end decodes this extension (without its dot).
  static bool BitmapExtSupported(const char* ext);

  // Number of pictures in this context's cache.
  int NCachedBitmaps() const;
  // Number of fonts in the module-wide cache, and of contexts that hold it.
  static int NCachedFonts();
  static int NFontCacheUsers();

protected:
  // Takes the view down: every control goes and the picture cache empties.
  void TeardownView();

  // The back end's work behind the loaders and the view.
  virtual std::shared_ptr<const APIBitmap> DecodeBitmap(const uint8_t* data, size_t size,
                                                        int* pixelWidth, int* pixelHeight) = 0;
  virtual bool RegisterFont(const char* fontID, const FontDataPtr& data) = 0;
  virtual bool FontIsRegistered(const char* fontID) const = 0;
  // The drawing surface follows the pixel size.
  virtual void CreateSurface() = 0;
  virtual void DestroySurface() = 0;
  virtual void BeginFrame() = 0;
  virtual void EndFrame() = 0;

  // The platform view learns of a new pixel size.
  virtual void PlatformResize() {}

  // Reads a located resource's bytes; empty when unreadable.
  static std::vector<uint8_t> ReadResource(const ResourceLocation& location);

  float OpacityOf(const IBlend* pBlend) const {
    return mGlobalOpacity * (pBlend ? std::clamp(pBlend->mWeight, 0.f, 1.f) : 1.f);
  }

private:
  void OnFrameTick();
  // The pointer an event belongs to: its touch identifier with multi-touch,
  // else 0.
  int PointerOf(const IMouseMod& mod) const { return mEnableMultiTouch ? mod.touchID : 0; }
  // Lets go of what the pointer holds, ending the host gesture on its
  // parameter; a control no pointer holds any more takes the parameter's value.
  IControl* ReleaseCapture(int pointer);

  IGEditorDelegate& mDelegate;
  int mWidth;
  int mHeight;
  int mFPS;
  float mDrawScale;
  float mMinScale;
  float mMaxScale;
  float mScreenScale = 1.f;
  float mGlobalOpacity = 1.f;

  double mClockMs = 0.0;
  double mNextFrameMs = 0.0;
  struct Timer {
    int id;
    double intervalMs;
    double nextMs;
    std::function<void()> func;
  };
  std::vector<Timer> mTimers;
  int mNextTimerID = 1;

  std::vector<std::unique_ptr<IControl>> mControls;
  std::vector<std::unique_ptr<IControl>> mBubbleControls;
  std::unique_ptr<IControl> mCornerResizer;
  EUIResizerMode mResizerMode = EUIResizerMode::Scale;
  bool mLayoutOnResize = false;
  bool mEnableMouseOver = false;
  bool mEnableMultiTouch = false;

  std::map<int, IControl*> mCapturedControls; // by pointer
  size_t mNextBubble = 0;                     // multi-touch: the bubble control in turn
  IControl* mMouseOverControl = nullptr;
  float mMouseDownPixelX = 0.f;
  float mMouseDownPixelY = 0.f;
  float mMouseDownScale = 1.f;

  // Prints one line on stderr for a picture that cannot be used (`format`
  // holds one %s for its name), the first time only.
  void ReportBitmap(const char* format, const char* name);
  // Writes one report line to stderr, prefixed with the plug-in's name.
  void Report(const char* format, const char* name) const;

  // Pictures by requested name and the resolution factor of the file found.
  mutable std::mutex mBitmapCacheMutex;
  struct CachedBitmap {
    std::shared_ptr<const APIBitmap> api;
    int pixelWidth;
    int pixelHeight;
  };
  std::map<std::pair<std::string, int>, CachedBitmap> mBitmapCache;
  // Pictures already reported as missing or damaged, so that each is told once.
  std::set<std::string> mReportedBitmaps;
};

// The platform's drawing context (IGraphicsMac or IGraphicsWin, by flavour).
IGraphics* MakeGraphics(IGEditorDelegate& dlg, int w, int h, int fps = 0, float scale = 1.f);

} // namespace iplug::igraphics
