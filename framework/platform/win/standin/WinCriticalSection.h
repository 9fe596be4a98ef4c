#pragma once

#include <mutex>

// The Windows critical section: a mutex that its owning thread may enter
// again, as often as it leaves it. Built here on a recursive mutex placed in
// the structure's own storage, so that initialising one allocates nothing.
struct CRITICAL_SECTION {
  alignas(std::recursive_mutex) unsigned char storage[sizeof(std::recursive_mutex)];
};

void InitializeCriticalSection(CRITICAL_SECTION* pCriticalSection);
void EnterCriticalSection(CRITICAL_SECTION* pCriticalSection);
void LeaveCriticalSection(CRITICAL_SECTION* pCriticalSection);
void DeleteCriticalSection(CRITICAL_SECTION* pCriticalSection);
