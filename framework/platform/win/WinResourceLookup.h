#pragma once

#include "IGraphics.h"
#include "WinApi.h"

namespace iplug::igraphics {

// How the win flavour finds a resource by file name: among the module's
// named resources of the type (the extension in capitals), names compared
// without their quotes and without regard to case; else the name as a path.
// A matching resource of fewer than 8 bytes yields nothing.
ResourceLocation WinLocateResource(HMODULE hModule, const char* name, const char* type);

} // namespace iplug::igraphics
