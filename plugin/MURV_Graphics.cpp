#include <memory>

#include "IGraphics.h"
#include "plugin/MURV.h"
#include "plugin/MURV_Editor.h"
#include "plugin/config.h"

#ifdef OS_WIN
#include "WinModule.h"
#endif

namespace {

// The draw scale a new context starts at; the framework keeps it between half
// and twice this value.
constexpr float kEditorInitialScale = 1.0f;

} // namespace

iplug::igraphics::IGraphics* MakeMURVGraphics(MURV& plug) {
  // Held until handed over, so that a failure below frees the context.
  std::unique_ptr<iplug::igraphics::IGraphics> pGraphics(
      iplug::igraphics::MakeGraphics(plug, murvconfig::kEditorWidth, murvconfig::kEditorHeight,
                                     murvconfig::kEditorFPS, kEditorInitialScale));
#if defined(OS_MAC)
  pGraphics->SetBundleID(murvconfig::kConfigBundleID);
  pGraphics->SetSharedResourcesSubPath(murvconfig::kSharedResourcesSubPath);
#elif defined(OS_WIN)
  // The handle the DLL entry point stored: the artwork lives in this module.
  pGraphics->SetWinModuleHandle(gHINSTANCE);
#endif
  return pGraphics.release();
}
