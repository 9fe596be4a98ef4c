#pragma once

#include <climits>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>
#include <vector>

namespace iplug {

// A growable run of bytes for stored state. Values are appended and read in
// the machine's byte order; a read succeeds only when the whole value lies
// within the data.
class IByteChunk {
public:
  // Appends the bytes of *pValue. Returns the new size, or 0 when the buffer
  // cannot grow.
  template <class T> int Put(const T* pValue) {
    static_assert(std::is_trivially_copyable_v<T>, "only plain values can be stored as bytes");
    return PutBytes(pValue, static_cast<int>(sizeof(T)));
  }

  // Reads a value at `startPos`. Returns the position after it, or -1 (with
  // *pValue untouched) when fewer than sizeof(T) bytes remain there.
  template <class T> int Get(T* pValue, int startPos) const {
    static_assert(std::is_trivially_copyable_v<T>, "only plain values can be read from bytes");
    return GetBytes(pValue, static_cast<int>(sizeof(T)), startPos);
  }

  // Appends `size` bytes. Returns the new size, or 0 when the buffer cannot
  // grow (or `size` is negative).
  int PutBytes(const void* pSrc, int size) {
    if (size < 0 || Size() > INT_MAX - size) return 0;
    const size_t oldSize = mBytes.size();
    try {
      mBytes.resize(oldSize + static_cast<size_t>(size));
    } catch (const std::bad_alloc&) {
      return 0;
    }
    if (size > 0) std::memcpy(mBytes.data() + oldSize, pSrc, static_cast<size_t>(size));
    return Size();
  }

  // Copies `size` bytes from `startPos`. Returns the position after them, or
  // -1 when they do not all lie within the data.
  int GetBytes(void* pDst, int size, int startPos) const {
    if (size < 0 || startPos < 0 || startPos > Size() || Size() - startPos < size) return -1;
    if (size > 0) std::memcpy(pDst, mBytes.data() + startPos, static_cast<size_t>(size));
    return startPos + size;
  }

  uint8_t* GetData() { return mBytes.data(); }
  const uint8_t* GetData() const { return mBytes.data(); }
  int Size() const { return static_cast<int>(mBytes.size()); }

  // New bytes are zero. Returns the new size; a negative size counts as 0,
  // and the size stays when the buffer cannot grow.
  int Resize(int newSize) {
    if (newSize < 0) newSize = 0;
    try {
      mBytes.resize(static_cast<size_t>(newSize));
    } catch (const std::bad_alloc&) {
    }
    return Size();
  }

  void Clear() { mBytes.clear(); }

private:
  std::vector<uint8_t> mBytes;
};

} // namespace iplug
