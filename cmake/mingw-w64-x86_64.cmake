# Toolchain file for the Windows x64 build with MinGW-w64 (Debian's
# g++-mingw-w64-x86-64-posix: the posix thread model, which std::thread and
# std::mutex need):
#   cmake -S . -B build/windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
# The libraries built by scripts/build-deps for this target are searched first.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(MURV_MINGW_TRIPLET x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${MURV_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MURV_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${MURV_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${MURV_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
