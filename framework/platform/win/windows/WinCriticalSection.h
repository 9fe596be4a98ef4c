#pragma once

// The system's critical section (InitializeCriticalSection and the rest).
#include "WinApi.h"
