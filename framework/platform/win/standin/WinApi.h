#pragma once

#include <cstdint>

// The few Windows types and system services the win flavour relies on, as a
// stand-in with the same names and meanings. The host, or a test, sets the
// answers that a real machine would give (digitizer, display density).

using BOOL = int;
using UINT = unsigned int;
using ULONG = uint32_t;
using DWORD = uint32_t;
using LONG_PTR = intptr_t;
using LPVOID = void*;
using LPCSTR = const char*;
using LPSTR = char*;
struct HINSTANCE__;
using HINSTANCE = HINSTANCE__*;
using HMODULE = HINSTANCE;
struct HRSRC__;
using HRSRC = HRSRC__*;
using HGLOBAL = void*;
struct HWND__;
using HWND = HWND__*;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif
#define WINAPI
#define CALLBACK

inline constexpr DWORD DLL_PROCESS_DETACH = 0;
inline constexpr DWORD DLL_PROCESS_ATTACH = 1;
inline constexpr DWORD DLL_THREAD_ATTACH = 2;
inline constexpr DWORD DLL_THREAD_DETACH = 3;

// GetSystemMetrics index of the digitizer's capabilities, and its bits.
inline constexpr int SM_DIGITIZER = 94;
inline constexpr int NID_INTEGRATED_TOUCH = 0x01;
inline constexpr int NID_EXTERNAL_TOUCH = 0x02;
inline constexpr int NID_MULTI_INPUT = 0x40;
inline constexpr int NID_READY = 0x80;

// The display density of an ordinary screen.
inline constexpr UINT USER_DEFAULT_SCREEN_DPI = 96;

int GetSystemMetrics(int index);
UINT GetDpiForSystem();
BOOL RegisterTouchWindow(HWND hWnd, ULONG flags);
BOOL UnregisterTouchWindow(HWND hWnd);
BOOL IsTouchWindow(HWND hWnd, ULONG* pFlags);

// Stand-in configuration: what the machine answers. Every metric is 0 and
// the density USER_DEFAULT_SCREEN_DPI until set.
void SetSystemMetric(int index, int value);
void SetSystemDpi(UINT dpi);
