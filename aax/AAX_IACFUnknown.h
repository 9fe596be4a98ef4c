#pragma once

#include <atomic>
#include <cstdint>

// Reference counting for objects that the host creates through the plug-in's
// creation functions (effect parameters, editor). The creator's reference is
// the first one: a new object has a count of 1, and the host gives it back with
// Release(), which destroys the object when the count reaches 0.
class IACFUnknown {
public:
  virtual ~IACFUnknown() = default;
  virtual uint32_t AddRef() = 0;
  virtual uint32_t Release() = 0;
};

// The counting itself, as a base class. Destroying through the virtual
// destructor deletes the whole object. The module keeps a count of its living
// objects, which ACFCanUnloadNow reports.
class CACFUnknown {
public:
  CACFUnknown();
  virtual ~CACFUnknown();
  CACFUnknown(const CACFUnknown&) = delete;
  CACFUnknown& operator=(const CACFUnknown&) = delete;

  // Objects of this module that are still alive.
  static int32_t LiveObjectCount();

protected:
  uint32_t InternalAddRef();
  // Deletes this object when the count drops to 0; returns the new count.
  uint32_t InternalRelease();

private:
  std::atomic<uint32_t> mRefCount{1};
};
