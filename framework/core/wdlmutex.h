#pragma once

// A recursive mutex: the thread that holds it may lock it again, and must
// unlock it as often as it locked it. macOS builds use a recursive POSIX
// mutex, Windows builds a critical section.

#ifdef OS_WIN
#include "WinCriticalSection.h"
#else
#include <pthread.h>
#endif

class WDL_Mutex {
public:
  WDL_Mutex() {
#ifdef OS_WIN
    InitializeCriticalSection(&mCriticalSection);
#else
    pthread_mutexattr_t attributes;
    pthread_mutexattr_init(&attributes);
    pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE);
    pthread_mutex_init(&mMutex, &attributes);
    pthread_mutexattr_destroy(&attributes);
#endif
  }

  ~WDL_Mutex() {
#ifdef OS_WIN
    DeleteCriticalSection(&mCriticalSection);
#else
    pthread_mutex_destroy(&mMutex);
#endif
  }

  WDL_Mutex(const WDL_Mutex&) = delete;
  WDL_Mutex& operator=(const WDL_Mutex&) = delete;

  void Enter() {
#ifdef OS_WIN
    EnterCriticalSection(&mCriticalSection);
#else
    pthread_mutex_lock(&mMutex);
#endif
  }

  void Leave() {
#ifdef OS_WIN
    LeaveCriticalSection(&mCriticalSection);
#else
    pthread_mutex_unlock(&mMutex);
#endif
  }

private:
#ifdef OS_WIN
  CRITICAL_SECTION mCriticalSection;
#else
  pthread_mutex_t mMutex;
#endif
};

// Holds a WDL_Mutex for the lifetime of the scope.
class WDL_MutexLock {
public:
  explicit WDL_MutexLock(WDL_Mutex* pMutex) : mMutex(pMutex) {
    if (mMutex) mMutex->Enter();
  }
  ~WDL_MutexLock() {
    if (mMutex) mMutex->Leave();
  }

  WDL_MutexLock(const WDL_MutexLock&) = delete;
  WDL_MutexLock& operator=(const WDL_MutexLock&) = delete;

private:
  WDL_Mutex* mMutex;
};
