/*
 * Runs a recursive mutex inside the structure's own bytes. Initialize constructs it there, Enter
 * and Leave lock and unlock it, and Delete destroys it; between Delete and the next Initialize
 * there is no mutex to use.
 */
#include "WinCriticalSection.h"

#include <new>

namespace {
std::recursive_mutex& MutexOf(CRITICAL_SECTION* pCriticalSection) {
  return *std::launder(reinterpret_cast<std::recursive_mutex*>(pCriticalSection->storage));
}
} // namespace

void InitializeCriticalSection(CRITICAL_SECTION* pCriticalSection) {
  new (pCriticalSection->storage) std::recursive_mutex();
}

void EnterCriticalSection(CRITICAL_SECTION* pCriticalSection) {
  MutexOf(pCriticalSection).lock();
}

void LeaveCriticalSection(CRITICAL_SECTION* pCriticalSection) {
  MutexOf(pCriticalSection).unlock();
}

void DeleteCriticalSection(CRITICAL_SECTION* pCriticalSection) {
  MutexOf(pCriticalSection).~recursive_mutex();
}
