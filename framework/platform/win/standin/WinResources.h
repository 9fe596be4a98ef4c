#pragma once

#include <cstddef>
#include <cstdint>

#include "WinApi.h"

// Named resources of a module, the way the win flavour carries its artwork
// and font: a table built from the resource script at build time. A module
// handle is the address of the module's descriptor, which leads to its table.

struct WinResourceEntry {
  const char* type;  // e.g. "PNG"
  const char* name;  // e.g. "\"BG@2X.PNG\"" (the quotes belong to the name)
  uint16_t language; // e.g. 2057, English (United Kingdom)
  const uint8_t* data;
  uint32_t size;
};

struct WinModuleDescriptor {
  static constexpr uint32_t kMagic = 0x4D4F4455; // tells a descriptor from a stray pointer
  uint32_t magic = kMagic;
  const WinResourceEntry* resources = nullptr;
  size_t resourceCount = 0;
};

inline HMODULE WinModuleHandleOf(WinModuleDescriptor* pDescriptor) {
  return reinterpret_cast<HMODULE>(pDescriptor);
}

// This module's handle: the address of its descriptor. The stand-in of the
// system calls DllMain with it when the module is loaded and unloaded.
HMODULE WinThisModule();

// Called once per module with the table the build generated for it.
void RegisterWinModuleResources(const WinResourceEntry* pEntries, size_t count);

using ENUMRESNAMEPROCA = BOOL(CALLBACK*)(HMODULE hModule, LPCSTR type, LPSTR name, LONG_PTR param);

// Calls `proc` with the name of every resource of `type` (case ignored) in
// table order until it returns FALSE. FALSE when the module has none.
BOOL EnumResourceNamesA(HMODULE hModule, LPCSTR type, ENUMRESNAMEPROCA proc, LONG_PTR param);
// The resource of that name and type (case ignored); nullptr when none.
HRSRC FindResourceA(HMODULE hModule, LPCSTR name, LPCSTR type);
HGLOBAL LoadResource(HMODULE hModule, HRSRC hResInfo);
DWORD SizeofResource(HMODULE hModule, HRSRC hResInfo);
LPVOID LockResource(HGLOBAL hResData);
