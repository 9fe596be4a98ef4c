#pragma once

// The work behind MURV's two editor closures: the drawing context the host's
// editor window gets, and the controls laid out on it.

namespace iplug::igraphics {
class IGraphics;
}

class MURV;

// A new drawing context for `plug`'s editor, 240 by 657 at 60 frames per
// second and draw scale 1, with what the platform needs to find the artwork
// and font: the bundle identifier and shared sub-path (mac) or the module
// handle (win). The caller owns it.
iplug::igraphics::IGraphics* MakeMURVGraphics(MURV& plug);

// Fills a fresh drawing context with the corner resizer, the background, the
// value bubble, the font, four knobs and the "Bypass" switch.
void LayoutMURVEditor(iplug::igraphics::IGraphics* pGraphics);
