// A small module laid out as a mac bundle, as the mac deliverable is: it
// loads the artwork and font through its own drawing context, so that the
// bundle lookup runs from inside a loaded module.

#include "IGEditorDelegate.h"
#include "IGraphicsMac.h"

using namespace iplug::igraphics;

extern "C" __attribute__((visibility("default"))) int
MurvProbeLoad(const char* bundleID, int* width, int* height, int* fontLoaded) {
  IGEditorDelegate delegate(0);
  IGraphicsMac graphics(delegate, 240, 657, 60, 1.f);
  graphics.SetBundleID(bundleID);
  graphics.SetSharedResourcesSubPath("MURV");
  const IBitmap background = graphics.LoadBitmap("BG.png");
  *width = background.W();
  *height = background.H();
  *fontLoaded = graphics.LoadFont("Roboto-Regular", "Roboto-Regular.ttf") ? 1 : 0;
  return background.IsValid() ? 1 : 0;
}
