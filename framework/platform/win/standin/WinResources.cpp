/*
 * Serves a module's resources from its registered table. A handle counts only if it carries the
 * descriptor's magic, and lookups ignore case. A resource handle is a pointer to its table entry:
 * loading it yields the entry's bytes and sizing it yields their count.
 */
#include "WinResources.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <strings.h>

namespace {

const WinModuleDescriptor* DescriptorOf(HMODULE hModule) {
  const auto* pDescriptor = reinterpret_cast<const WinModuleDescriptor*>(hModule);
  // A null handle, or one without the magic value, counts as no module.
  if (!pDescriptor || pDescriptor->magic != WinModuleDescriptor::kMagic) return nullptr;
  return pDescriptor;
}

// Names given as small integers (resource ids) are not strings.
bool IsStringName(LPCSTR name) {
  // Values below 0x10000 are taken as integer ids, not pointers to text.
  return reinterpret_cast<uintptr_t>(name) >= 0x10000;
}

const WinResourceEntry* EntryOf(HMODULE hModule, HRSRC hResInfo) {
  const WinModuleDescriptor* pDescriptor = DescriptorOf(hModule);
  if (!pDescriptor || !hResInfo) return nullptr;
  const auto* pEntry = reinterpret_cast<const WinResourceEntry*>(hResInfo);
  // The handle must point at an entry of this very table; any other pointer gives null, so loading
  // yields null and sizing 0.
  for (size_t i = 0; i < pDescriptor->resourceCount; ++i)
    if (&pDescriptor->resources[i] == pEntry) return pEntry;
  return nullptr;
}

} // namespace

BOOL EnumResourceNamesA(HMODULE hModule, LPCSTR type, ENUMRESNAMEPROCA proc, LONG_PTR param) {
  const WinModuleDescriptor* pDescriptor = DescriptorOf(hModule);
  if (!pDescriptor || !proc || !type || !IsStringName(type)) return FALSE;
  bool any = false;
  for (size_t i = 0; i < pDescriptor->resourceCount; ++i) {
    const WinResourceEntry& entry = pDescriptor->resources[i];
    if (strcasecmp(entry.type, type) != 0) continue;
    any = true;
    // The callback receives a writable copy, as the system hands it one.
    std::string name(entry.name);
    if (!proc(hModule, type, name.data(), param)) break;
  }
  // Returns TRUE once any resource of the type existed, even if the callback stopped early.
  return any ? TRUE : FALSE;
}

HRSRC FindResourceA(HMODULE hModule, LPCSTR name, LPCSTR type) {
  const WinModuleDescriptor* pDescriptor = DescriptorOf(hModule);
  if (!pDescriptor || !name || !type || !IsStringName(name) || !IsStringName(type)) return nullptr;
  for (size_t i = 0; i < pDescriptor->resourceCount; ++i) {
    const WinResourceEntry& entry = pDescriptor->resources[i];
    // When names repeat, the first entry in table order wins.
    if (strcasecmp(entry.type, type) == 0 && strcasecmp(entry.name, name) == 0)
      return reinterpret_cast<HRSRC>(const_cast<WinResourceEntry*>(&entry));
  }
  return nullptr;
}

HGLOBAL LoadResource(HMODULE hModule, HRSRC hResInfo) {
  const WinResourceEntry* pEntry = EntryOf(hModule, hResInfo);
  return pEntry ? const_cast<uint8_t*>(pEntry->data) : nullptr;
}

DWORD SizeofResource(HMODULE hModule, HRSRC hResInfo) {
  const WinResourceEntry* pEntry = EntryOf(hModule, hResInfo);
  return pEntry ? pEntry->size : 0;
}

LPVOID LockResource(HGLOBAL hResData) {
  // The data is already in memory, so it is returned unchanged.
  return hResData;
}
