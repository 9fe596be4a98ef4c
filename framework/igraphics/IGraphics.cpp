/*
 * Implements the platform-independent part of the drawing context: layout size and draw scale, a
 * stepped clock driving frame ticks and timers, ownership and lookup of controls, per-pointer
 * capture of input, and cached loading of pictures and fonts. Controls live in three places: the
 * ordered list, the bubble controls and at most one corner resizer. Walks over all of them,
 * including drawing, use that order. The picture cache belongs to one context under its own mutex,
 * while the font cache is a static shared by every context and counted in by the constructor and
 * out by the destructor.
 */
#include "IGraphics.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "IGEditorDelegate.h"

namespace iplug::igraphics {

namespace {

// The font data that every drawing context of the loaded module shares. Each
// context counts itself in while it exists; the last one out empties it.
struct FontCache {
  std::mutex mutex;
  std::map<std::string, FontDataPtr> fonts;
  int users = 0;
};

// A function-local static, so the cache is built on first use and shared by every context in the
// module.
FontCache& TheFontCache() {
  static FontCache cache;
  return cache;
}

// The extension of a file name without its dot; empty when there is none.
std::string ExtensionOf(const std::string& name) {
  // The last dot and the last separator of either kind are compared, so a dot inside a directory
  // name is not an extension: "a/knob.png" gives "png", "dir.v2/knob" gives empty.
  const size_t dot = name.find_last_of('.');
  const size_t slash = name.find_last_of("/\\");
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::string();
  return name.substr(dot + 1);
}

// Events further behind the clock than this many periods are not replayed one
// by one: a jump of the clock runs each of them once more at most.
constexpr double kMaxCatchUpPeriods = 1000.0;

// Moves a far-behind due time forward by whole intervals. With interval 10, due 20 and target
// 20000, the time is 1998 periods behind, which is over the limit, so due becomes 20000 and the
// event runs once more at the target instead of 1998 times.
double CatchUp(double due, double interval, double target) {
  const double behind = (target - due) / interval;
  if (behind > kMaxCatchUpPeriods) due += std::floor(behind) * interval;
  return due;
}

} // namespace

// Bad arguments are replaced: a size below 1 becomes 1, an fps of 0 or less becomes 60, and a
// non-finite or non-positive scale becomes 1. The allowed scale range is half to twice the initial
// scale, so a context built at scale 1 can be resized between 0.5 and 2.
IGraphics::IGraphics(IGEditorDelegate& dlg, int w, int h, int fps, float scale)
    : mDelegate(dlg), mWidth(std::max(w, 1)), mHeight(std::max(h, 1)), mFPS(fps > 0 ? fps : 60),
      mDrawScale(std::isfinite(scale) && scale > 0.f ? scale : 1.f), mMinScale(mDrawScale * 0.5f),
      mMaxScale(mDrawScale * 2.f) {
  FontCache& cache = TheFontCache();
  std::lock_guard<std::mutex> lock(cache.mutex);
  ++cache.users;
}

IGraphics::~IGraphics() {
  // Platform classes take their view down in their own destructors; what is
  // left here are controls attached without a view.
  RemoveAllControls();
  FontCache& cache = TheFontCache();
  std::lock_guard<std::mutex> lock(cache.mutex);
  // The last context out frees the shared font bytes; a later context reads them from file again.
  if (--cache.users == 0) cache.fonts.clear();
}

int IGraphics::WindowWidth() const {
  // Rounded, not truncated: 301 layout units at scale 1.5 give 451.5, reported as 452 pixels.
  return static_cast<int>(std::lround(mWidth * mDrawScale));
}

int IGraphics::WindowHeight() const {
  return static_cast<int>(std::lround(mHeight * mDrawScale));
}

void IGraphics::Resize(int w, int h, float scale, bool needsPlatformResize) {
  // Sizes below 1 are ignored, a non-finite scale keeps the current one, and any scale is pulled
  // into the range fixed at construction.
  if (w < 1 || h < 1) return;
  if (!std::isfinite(scale)) scale = mDrawScale;
  scale = std::clamp(scale, mMinScale, mMaxScale);
  // Compared after clamping, so a drag beyond a limit causes no further resize work.
  if (w == mWidth && h == mHeight && scale == mDrawScale) return;

  mWidth = w;
  mHeight = h;
  mDrawScale = scale;
  // The surface follows the pixel size, so it is rebuilt only while there is a view to draw into.
  if (WindowIsOpen()) {
    DestroySurface();
    CreateSurface();
  }
  // Every control rescales before the optional layout pass runs.
  ForAllControls([](IControl& control) { control.OnRescale(); });
  if (mLayoutOnResize) mDelegate.LayoutUI(this);
  if (needsPlatformResize) PlatformResize();
  // The delegate hears of the new pixel size whatever the flag is; it forwards the size to the
  // host when a host resize closure is set.
  mDelegate.EditorResizeFromUI(WindowWidth(), WindowHeight(), needsPlatformResize);
  SetAllControlsDirty();
}

void IGraphics::SetScreenScale(float scale) {
  // The negated comparison also rejects NaN, besides zero and negatives.
  if (!std::isfinite(scale) || !(scale > 0.f)) return;
  const int oldTarget = TargetBitmapScale();
  mScreenScale = scale;
  // The scale is stored even while closed, so later opens and loads aim at it. Nothing is reloaded
  // without a view, or when the rounded target stays the same, as with 1.5 and 2.
  if (!WindowIsOpen() || TargetBitmapScale() == oldTarget) return;
  // The editor moved to a display of another density: the pictures of the old
  // target go, and each control looks its picture up again for the new one.
  {
    std::lock_guard<std::mutex> lock(mBitmapCacheMutex);
    mBitmapCache.clear();
  }
  ForAllControls([](IControl& control) { control.OnScreenScaleChanged(); });
  SetAllControlsDirty();
}

int IGraphics::TargetBitmapScale() const {
  // Rounded up and never below 1: 1.0 gives 1, 1.25 and 2.0 give 2, and 0.5 gives 1.
  return std::max(1, static_cast<int>(std::ceil(mScreenScale)));
}

// ---- Clock -----------------------------------------------------------------

void IGraphics::AdvanceClock(double ms) {
  // Zero, negative and non-finite steps leave the clock where it is.
  if (!(ms > 0.0) || !std::isfinite(ms)) return;
  const double target = mClockMs + ms;
  const double frameInterval = 1000.0 / mFPS;

  // Frame ticks and timers run in the order they fall due, each seeing the
  // clock at its own due time.
  for (;;) {
    // The earliest of the next frame tick and every timer's due time; the loop stops once that
    // lies beyond the target.
    double next = mNextFrameMs;
    for (const Timer& timer : mTimers)
      next = std::min(next, timer.nextMs);
    if (next > target) break;
    mClockMs = next;

    // Rescheduled before the tick runs; at 60 fps the interval is 1000 / 60, about 16.67 ms.
    // Because the next frame time starts at 0, the first advance ticks a frame at clock 0.
    if (mNextFrameMs <= next) {
      mNextFrameMs = CatchUp(mNextFrameMs + frameInterval, frameInterval, target);
      OnFrameTick();
    }
    // Timers may start or stop timers; find each due one again by its id.
    std::vector<int> due;
    // Collected by id first, because a callback that adds or removes timers would invalidate
    // iterators into mTimers.
    for (const Timer& timer : mTimers)
      if (timer.nextMs <= next) due.push_back(timer.id);
    for (int id : due) {
      auto it = std::find_if(mTimers.begin(), mTimers.end(),
                             [id](const Timer& timer) { return timer.id == id; });
      // A timer stopped by an earlier callback in this pass is skipped.
      if (it == mTimers.end()) continue;
      it->nextMs = CatchUp(it->nextMs + it->intervalMs, it->intervalMs, target);
      // StopTimer from inside the callback erases the Timer and the function stored in it, so the
      // running copy must live outside the vector.
      std::function<void()> func = it->func; // the timer may stop itself
      func();
    }
  }
  // The clock ends exactly at the target even when the last event fell earlier.
  mClockMs = target;
}

int IGraphics::StartTimer(double intervalMs, std::function<void()> func) {
  // Returns 0 for an empty function or a non-positive or non-finite interval. Real timers never
  // get 0, because ids start at 1.
  if (!func || !(intervalMs > 0.0) || !std::isfinite(intervalMs)) return 0;
  const int id = mNextTimerID++;
  // First due one interval after the current clock: a timer started at clock 50 with interval 100
  // first fires at 150.
  mTimers.push_back(Timer{id, intervalMs, mClockMs + intervalMs, std::move(func)});
  return id;
}

void IGraphics::StopTimer(int timerID) {
  // An unknown id leaves the list unchanged.
  std::erase_if(mTimers, [timerID](const Timer& timer) { return timer.id == timerID; });
}

void IGraphics::OnFrameTick() {
  // Only controls whose animation is running are animated, and a null slot, as when no corner
  // resizer is attached, is skipped.
  auto animate = [](IControl* pControl) {
    if (pControl && pControl->GetAnimationRunning()) pControl->Animate();
  };
  // By index: an animation may attach controls.
  for (size_t i = 0; i < mControls.size(); ++i)
    animate(mControls[i].get());
  for (size_t i = 0; i < mBubbleControls.size(); ++i)
    animate(mBubbleControls[i].get());
  animate(mCornerResizer.get());
}

// ---- Controls ----------------------------------------------------------------

IControl* IGraphics::AttachControl(IControl* pControl, int tag, const char* group) {
  // A null control is ignored and null is returned.
  if (!pControl) return nullptr;
  // The delegate and the context are set before OnInit, so OnInit can reach both; the corner
  // resizer's OnInit, for one, reads the context's bounds.
  pControl->SetDelegate(mDelegate);
  pControl->SetGraphics(this);
  pControl->SetTag(tag);
  pControl->SetGroup(group);
  mControls.emplace_back(pControl);
  pControl->OnInit();
  return pControl;
}

void IGraphics::AttachBackgroundControl(IControl* pControl) {
  if (!pControl) return;
  pControl->SetDelegate(mDelegate);
  pControl->SetGraphics(this);
  // Put at the front, so it is drawn first and found last by hit testing. Its tag and group are
  // left as they are.
  mControls.emplace(mControls.begin(), pControl);
  pControl->OnInit();
}

IControl* IGraphics::GetControl(int idx) const {
  if (idx < 0 || idx >= NControls()) return nullptr;
  return mControls[static_cast<size_t>(idx)].get();
}

void IGraphics::ForAllControls(const std::function<void(IControl&)>& func) const {
  // List first, then the bubble controls, then the corner resizer when present: the same order as
  // Draw.
  for (const auto& pControl : mControls)
    func(*pControl);
  for (const auto& pControl : mBubbleControls)
    func(*pControl);
  if (mCornerResizer) func(*mCornerResizer);
}

void IGraphics::AttachCornerResizer(IControl* pControl, EUIResizerMode mode, bool layoutOnResize) {
  if (!pControl) return;
  // A second resizer is deleted at once, since every pointer handed in becomes this context's to
  // own.
  if (mCornerResizer) {
    delete pControl;
    return;
  }
  mCornerResizer.reset(pControl);
  mResizerMode = mode;
  mLayoutOnResize = layoutOnResize;
  pControl->SetDelegate(mDelegate);
  pControl->SetGraphics(this);
  pControl->OnInit();
}

void IGraphics::AttachBubbleControl(IControl* pControl) {
  if (!pControl) return;
  pControl->SetDelegate(mDelegate);
  pControl->SetGraphics(this);
  mBubbleControls.emplace_back(pControl);
  pControl->OnInit();
}

IControl* IGraphics::GetBubbleControl(int idx) const {
  if (idx < 0 || idx >= NBubbleControls()) return nullptr;
  return mBubbleControls[static_cast<size_t>(idx)].get();
}

void IGraphics::RemoveAllControls() {
  // Captures and the hovered control are dropped first, so no pointer entry refers to a destroyed
  // control.
  mCapturedControls.clear();
  mMouseOverControl = nullptr;
  mControls.clear();
  mBubbleControls.clear();
  mCornerResizer.reset();
}

void IGraphics::SetControlValuesFromDelegate(int paramIdx, double normalizedValue) {
  // A negative index matches no control.
  if (paramIdx < 0) return;
  // Only the list is searched; bubble controls and the corner resizer never take parameter values
  // here.
  for (const auto& pControl : mControls)
    if (pControl->GetParamIdx() == paramIdx) pControl->SetValueFromDelegate(normalizedValue);
}

void IGraphics::SendCurrentParamValuesToControls() {
  // Each parameter from 0 to NParams() - 1 is read through the delegate in its normalised form.
  for (int i = 0; i < mDelegate.NParams(); ++i)
    SetControlValuesFromDelegate(i, mDelegate.GetParam(i)->GetNormalized());
}

void IGraphics::UpdatePeers(IControl* pCaller) {
  // A caller bound to no parameter, with a negative index, has no peers.
  if (!pCaller || pCaller->GetParamIdx() < 0) return;
  for (const auto& pControl : mControls)
    if (pControl.get() != pCaller && pControl->GetParamIdx() == pCaller->GetParamIdx())
      pControl->SetValueFromDelegate(pCaller->GetValue());
}

void IGraphics::SetAllControlsDirty() {
  ForAllControls([](IControl& control) { control.MarkDirty(); });
}

// ---- Pointer input -------------------------------------------------------------

IControl* IGraphics::GetMouseControl(float x, float y, bool mouseOver) const {
  // A control takes the pointer only when it is visible, enabled, not ignoring the mouse and hit
  // at the point.
  auto takesPointer = [x, y](const IControl* pControl) {
    return pControl && !pControl->IsHidden() && !pControl->IsDisabled() &&
           !pControl->GetIgnoreMouse() && pControl->IsHit(x, y);
  };
  // The resizer is tested before the mouse-over switch, so it is found for hovering even while
  // mouse-over tracking is off.
  if (takesPointer(mCornerResizer.get())) return mCornerResizer.get();
  if (mouseOver && !mEnableMouseOver) return nullptr;
  // Walked from the end, because the last control attached lies on top.
  for (auto it = mControls.rbegin(); it != mControls.rend(); ++it)
    if (takesPointer(it->get())) return it->get();
  return nullptr;
}

IControl* IGraphics::GetCapturedControl() const {
  // Pointer 0 is the mouse, and without multi-touch it is every event's pointer.
  auto it = mCapturedControls.find(0);
  return it == mCapturedControls.end() ? nullptr : it->second;
}

bool IGraphics::ControlIsCaptured(const IControl* pControl) const {
  if (!pControl) return false;
  for (const auto& [pointer, pCaptured] : mCapturedControls)
    if (pCaptured == pControl) return true;
  return false;
}

std::vector<int> IGraphics::GetTouchIdentifiers(const IControl* pControl) const {
  std::vector<int> pointers;
  for (const auto& [pointer, pCaptured] : mCapturedControls)
    if (pControl && pCaptured == pControl) pointers.push_back(pointer);
  return pointers;
}

IControl* IGraphics::ReleaseCapture(int pointer) {
  auto it = mCapturedControls.find(pointer);
  if (it == mCapturedControls.end()) return nullptr;
  IControl* pControl = it->second;
  mCapturedControls.erase(it);
  // Only controls bound to a parameter began a host gesture at press, so only they end one here.
  if (const IParam* pParam = pControl->GetParam()) {
    mDelegate.EndInformHostOfParamChangeFromUI(pControl->GetParamIdx());
    // Host changes that came while the control was held were not shown: once
    // no pointer holds it, it shows what the parameter holds now.
    if (!ControlIsCaptured(pControl)) pControl->SetValueFromDelegate(pParam->GetNormalized());
  }
  return pControl;
}

void IGraphics::OnMouseDown(float x, float y, const IMouseMod& mod) {
  const int pointer = PointerOf(mod);
  // A second press without a release in between: the first one is over.
  ReleaseCapture(pointer);
  // Stored in pixels along with the scale, so the scaling drag can compare positions taken at
  // different scales.
  mMouseDownPixelX = x * mDrawScale;
  mMouseDownPixelY = y * mDrawScale;
  mMouseDownScale = mDrawScale;
  // The press position is recorded even when no control is hit.
  IControl* pControl = GetMouseControl(x, y, false);
  if (!pControl) return;
  // Under multi-touch one control can be held by several pointers at once.
  mCapturedControls[pointer] = pControl;
  // The host hears of a gesture on the parameter from press to release.
  if (pControl->GetParam()) mDelegate.BeginInformHostOfParamChangeFromUI(pControl->GetParamIdx());
  pControl->OnMouseDown(x, y, mod);
}

void IGraphics::OnMouseUp(float x, float y, const IMouseMod& mod) {
  // The release goes to the control the pointer held, wherever the pointer is now.
  if (IControl* pControl = ReleaseCapture(PointerOf(mod))) pControl->OnMouseUp(x, y, mod);
}

void IGraphics::OnMouseDrag(float x, float y, float dX, float dY, const IMouseMod& mod) {
  auto it = mCapturedControls.find(PointerOf(mod));
  // Drags go only to the captured control, so a drag that began off every control does nothing.
  if (it != mCapturedControls.end()) it->second->OnMouseDrag(x, y, dX, dY, mod);
}

void IGraphics::OnMouseDblClick(float x, float y, const IMouseMod& mod) {
  // Double clicks and wheel turns go to the control under the point, without capture.
  if (IControl* pControl = GetMouseControl(x, y, false)) pControl->OnMouseDblClick(x, y, mod);
}

void IGraphics::OnMouseOver(float x, float y, const IMouseMod& mod) {
  IControl* pControl = GetMouseControl(x, y, true);
  // OnMouseOut goes to the previous control only when the hovered control changed; OnMouseOver is
  // sent on every move.
  if (pControl != mMouseOverControl && mMouseOverControl) mMouseOverControl->OnMouseOut();
  mMouseOverControl = pControl;
  if (pControl) pControl->OnMouseOver(x, y, mod);
}

void IGraphics::OnMouseOut() {
  if (mMouseOverControl) mMouseOverControl->OnMouseOut();
  mMouseOverControl = nullptr;
}

void IGraphics::OnMouseWheel(float x, float y, const IMouseMod& mod, float d) {
  if (IControl* pControl = GetMouseControl(x, y, false)) pControl->OnMouseWheel(x, y, mod, d);
}

void IGraphics::OnDragResize(float x, float y) {
  if (mResizerMode == EUIResizerMode::Scale) {
    // Returns when the press lay on the left or top edge or no press was recorded, so the ratios
    // never divide by zero.
    if (!(mMouseDownPixelX > 0.f) || !(mMouseDownPixelY > 0.f)) return;
    // Against the press, not the last step: the steps of one drag never compound.
    const float ratioX = x * mDrawScale / mMouseDownPixelX;
    const float ratioY = y * mDrawScale / mMouseDownPixelY;
    // Pressed at (100, 80) at scale 1, a drag to (150, 100) gives ratios 1.5 and 1.25, so the
    // scale becomes 1.25. A next step at (130, 90), now at scale 1.25, is at pixels (162.5,
    // 112.5), with ratios 1.625 and 1.406, giving scale 1.406. Resize clamps the result.
    Resize(mWidth, mHeight, mMouseDownScale * std::min(ratioX, ratioY), true);
  } else {
    // The other mode makes the pointer position, truncated, the layout size and keeps the scale: a
    // pointer at (640.7, 480.2) gives 640 by 480.
    Resize(static_cast<int>(x), static_cast<int>(y), mDrawScale, true);
  }
}

// ---- Drawing -------------------------------------------------------------------

void IGraphics::Draw() {
  // Without a view there is no surface, so nothing is drawn and controls stay dirty.
  if (!WindowIsOpen()) return;
  BeginFrame();
  auto draw = [this](IControl* pControl) {
    if (!pControl) return;
    if (!pControl->IsHidden()) pControl->Draw(*this);
    // Hidden controls are marked clean too, so they do not keep asking for a redraw.
    pControl->SetClean();
  };
  for (size_t i = 0; i < mControls.size(); ++i)
    draw(mControls[i].get());
  for (size_t i = 0; i < mBubbleControls.size(); ++i)
    draw(mBubbleControls[i].get());
  draw(mCornerResizer.get());
  EndFrame();
}

void IGraphics::DrawBitmapFrame(const IBitmap& bitmap, const IRECT& bounds, int frameIdx,
                                const IBlend* pBlend) {
  // An invalid or frameless picture draws nothing.
  if (!bitmap.IsValid() || bitmap.N() < 1) return;
  // Out-of-range frames are clamped: frame 5 of a 3-frame strip draws frame 2, and frame -1 draws
  // frame 0.
  const int k = std::clamp(frameIdx, 0, bitmap.N() - 1);
  const int fw = bitmap.FW();
  const int fh = bitmap.FH();
  // The destination is one frame's size centred in bounds. The source starts k frame widths across
  // or k frame heights down: frame 2 of 40-wide frames starts at x 80.
  const IRECT dest = bounds.GetCentredInside(float(fw), float(fh));
  if (bitmap.GetFramesAreHorizontal())
    DrawBitmap(bitmap, dest, k * fw, 0, pBlend);
  else
    DrawBitmap(bitmap, dest, 0, k * fh, pBlend);
}

// ---- Pictures ------------------------------------------------------------------

std::vector<int> IGraphics::BitmapCandidateScales(int targetScale) {
  // t 1 gives 1, 3, 2; t 2 gives 2, 3, 1; t 3 gives 3, 2, 1; t 4 gives 4, 3, 2, 1; t 5 gives 5, 3,
  // 2, 1. Targets below 1 count as 1.
  const int t = std::max(targetScale, 1);
  std::vector<int> scales{t};
  if (t != 3) scales.push_back(3);
  for (int s = (t != 3 ? 3 : t) - 1; s >= 1; --s)
    if (s != t) scales.push_back(s);
  return scales;
}

std::string IGraphics::ScaledResourceName(const std::string& name, int scale) {
  if (scale == 1) return name;
  const std::string ext = ExtensionOf(name);
  const std::string base = ext.empty() ? name : name.substr(0, name.size() - ext.size() - 1);
  const std::string dotExt = ext.empty() ? std::string() : "." + ext;
  char buffer[32];
  std::snprintf(buffer, sizeof(buffer), "@%dx", scale);
  return base + buffer + dotExt;
}

bool IGraphics::BitmapExtSupported(const char* ext) {
  if (!ext) return false;
  std::string lower(ext);
  // Lowercased first and then matched as a substring, so "PNG" and "Jpeg" both pass.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower.find("png") != std::string::npos || lower.find("jpg") != std::string::npos ||
         lower.find("jpeg") != std::string::npos;
}

IBitmap IGraphics::LoadBitmap(const char* name, int nStates, bool framesAreHorizontal,
                              int targetScale) {
  if (!name || !*name) return IBitmap();
  // A target of 0 or less takes the screen scale rounded up.
  const int t = targetScale > 0 ? targetScale : TargetBitmapScale();

  {
    std::lock_guard<std::mutex> lock(mBitmapCacheMutex);
    // Entries are stored under the scale of the file found, so a lookup here hits only when a file
    // of exactly the target scale was loaded before.
    auto it = mBitmapCache.find({name, t});
    if (it != mBitmapCache.end())
      return IBitmap(it->second.api, it->second.pixelWidth, it->second.pixelHeight, t, nStates,
                     framesAreHorizontal, name);
  }

  const std::string ext = ExtensionOf(name);
  // The scaled names are located in candidate order. The first one found is decoded and no later
  // one is tried, even when decoding fails.
  for (int s : BitmapCandidateScales(t)) {
    const ResourceLocation location =
        LocateResource(ScaledResourceName(name, s).c_str(), ext.c_str());
    if (!location.Found()) continue;
    // The type is checked only after a file is found, so a missing file of an unsupported type is
    // reported as not found.
    if (!BitmapExtSupported(ext.c_str())) {
      ReportBitmap("cannot decode picture \"%s\": not a PNG or JPEG name\n", name);
      return IBitmap();
    }

    int pixelWidth = 0;
    int pixelHeight = 0;
    std::shared_ptr<const APIBitmap> api;
    // Resources in memory are decoded in place; files are read into a buffer first.
    if (location.kind == ResourceLocation::EKind::Memory) {
      api = DecodeBitmap(location.data, location.size, &pixelWidth, &pixelHeight);
    } else {
      const std::vector<uint8_t> bytes = ReadResource(location);
      api = DecodeBitmap(bytes.data(), bytes.size(), &pixelWidth, &pixelHeight);
    }
    if (!api) {
      ReportBitmap("cannot decode picture \"%s\"\n", name);
      return IBitmap();
    }
    std::lock_guard<std::mutex> lock(mBitmapCacheMutex);
    // try_emplace leaves in place an entry already stored under the same name and scale.
    mBitmapCache.try_emplace({name, s}, CachedBitmap{api, pixelWidth, pixelHeight});
    // The bitmap records the scale of the file found, which may differ from the target.
    return IBitmap(api, pixelWidth, pixelHeight, s, nStates, framesAreHorizontal, name);
  }
  // The editor goes on without it (its control is left out); the user hears
  // which picture is missing.
  ReportBitmap("cannot find picture \"%s\"\n", name);
  return IBitmap();
}

void IGraphics::ReportBitmap(const char* format, const char* name) {
  {
    std::lock_guard<std::mutex> lock(mBitmapCacheMutex);
    // insert tells whether the name is new, and a repeat returns without printing. The set is
    // never emptied, so each name is told once per context.
    if (!mReportedBitmaps.insert(name).second) return;
  }
  Report(format, name);
}

void IGraphics::Report(const char* format, const char* name) const {
  const char* owner = mDelegate.GetPluginName();
  // An empty plug-in name leaves the line without a prefix.
  if (*owner) std::fprintf(stderr, "%s: ", owner);
  std::fprintf(stderr, format, name);
}

int IGraphics::NCachedBitmaps() const {
  std::lock_guard<std::mutex> lock(mBitmapCacheMutex);
  return static_cast<int>(mBitmapCache.size());
}

std::vector<uint8_t> IGraphics::ReadResource(const ResourceLocation& location) {
  switch (location.kind) {
  case ResourceLocation::EKind::Memory:
    return std::vector<uint8_t>(location.data, location.data + location.size);
  case ResourceLocation::EKind::File: {
    std::ifstream file(location.path, std::ios::binary);
    // A file that cannot be opened gives empty bytes.
    if (!file) return {};
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file),
                                std::istreambuf_iterator<char>());
  }
  case ResourceLocation::EKind::None:
    break;
  }
  return {};
}

// ---- Fonts ---------------------------------------------------------------------

bool IGraphics::LoadFont(const char* fontID, const char* fileName) {
  // A null or empty id or file name fails without a report.
  if (!fontID || !*fontID || !fileName || !*fileName) return false;
  FontCache& cache = TheFontCache();
  FontDataPtr data;
  {
    std::lock_guard<std::mutex> lock(cache.mutex);
    auto it = cache.fonts.find(fontID);
    if (it != cache.fonts.end()) data = it->second;
  }
  // Font bytes already cached by any context are handed to this context's back end without reading
  // the file again.
  if (data) return RegisterFont(fontID, data);

  // The editor goes on without it (the bubble shows no text); the user hears
  // which font is missing or damaged.
  const ResourceLocation location = LocateResource(fileName, ExtensionOf(fileName).c_str());
  if (!location.Found()) {
    Report("cannot find font \"%s\"\n", fileName);
    return false;
  }
  // An unreadable file arrives here as empty bytes; whatever the back end then refuses is reported
  // as not decodable.
  data = std::make_shared<const std::vector<uint8_t>>(ReadResource(location));
  if (!RegisterFont(fontID, data)) {
    Report("cannot decode font \"%s\"\n", fileName);
    return false;
  }
  std::lock_guard<std::mutex> lock(cache.mutex);
  // Only fonts the back end accepted are shared, and try_emplace keeps the first bytes stored
  // under an id.
  cache.fonts.try_emplace(fontID, data);
  return true;
}

int IGraphics::NCachedFonts() {
  FontCache& cache = TheFontCache();
  std::lock_guard<std::mutex> lock(cache.mutex);
  return static_cast<int>(cache.fonts.size());
}

int IGraphics::NFontCacheUsers() {
  FontCache& cache = TheFontCache();
  std::lock_guard<std::mutex> lock(cache.mutex);
  return cache.users;
}

// ---- View ----------------------------------------------------------------------

void IGraphics::TeardownView() {
  // The reported-name set is kept, so a picture already reported is not reported again after the
  // view comes back.
  RemoveAllControls();
  std::lock_guard<std::mutex> lock(mBitmapCacheMutex);
  mBitmapCache.clear();
}

} // namespace iplug::igraphics
