#pragma once

// Stand-in of the main screen's backing scale factor (1 on an ordinary
// display, 2 on a double-density one). The host, or a test, picks the display.

namespace iplug::igraphics {

float MacMainScreenBackingScaleFactor();
// Values that are not finite and positive are ignored.
void SetMacMainScreenBackingScaleFactor(float scale);

} // namespace iplug::igraphics
