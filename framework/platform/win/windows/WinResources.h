#pragma once

// The module's named resources, compiled into it by windres: the system's
// EnumResourceNamesA, FindResourceA, LoadResource, SizeofResource, LockResource.
#include "WinApi.h"
