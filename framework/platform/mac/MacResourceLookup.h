#pragma once

#include <string>

#include "IGraphics.h"

// How the mac flavour finds a resource by file name: in the resources folder
// of the bundle that bears the configured identifier, then in the user's
// shared resources folder for the product, then as a path.

namespace iplug::igraphics {

// The file of the loaded module that holds this code.
std::string MacModuleFilePath();

// The bundle folder that contains `modulePath`: the parent of its nearest
// ancestor folder named "Contents". Empty when there is none.
std::string MacBundleOfModule(const std::string& modulePath);

// CFBundleIdentifier of the bundle's Contents/Info.plist; empty when the list
// is missing, unreadable or has none.
std::string MacBundleIdentifier(const std::string& bundlePath);

// The user's Music folder: $HOME/Music; empty without a home folder.
std::string MacUserMusicFolder();

struct MacResourceLookup {
  std::string bundleID;      // the identifier the bundle must bear
  std::string sharedSubPath; // folder under the Music folder, named after the product
  std::string modulePath;    // the module whose bundle is searched

  // `type` is the extension without its dot ("png", "ttf").
  ResourceLocation Locate(const char* name, const char* type) const;
};

} // namespace iplug::igraphics
