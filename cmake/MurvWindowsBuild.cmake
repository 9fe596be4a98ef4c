# The Windows build, driven from the Linux build: the same sources configured
# with the MinGW-w64 toolchain in <build>/windows-build, building only the DLL
# (<build>/deliverables/windows/MURV.aaxplugin) and murv-host.exe. Not part of
# the default target: `cmake --build <build> --target murv_windows` builds it,
# and the Windows tests (label "windows", tests/windows) depend on it.
#
# Defines, when MURV_WINDOWS is on:
#   murv_windows           the external build
#   MURV_WINDOWS_DLL       the DLL
#   MURV_WINDOWS_HOST      murv-host.exe
include_guard(GLOBAL)

# On in the plain Linux build; the sanitizer builds leave it to that one. A
# missing cross compiler stops the configuration rather than dropping the
# Windows tests unnoticed.
set(murv_windows_default OFF)
if(NOT WIN32 AND NOT MURV_SANITIZE AND NOT MURV_TSAN)
  set(murv_windows_default ON)
endif()
option(MURV_WINDOWS "Build the Windows DLL and murv-host.exe and test them under Wine"
       ${murv_windows_default})
if(NOT MURV_WINDOWS)
  return()
endif()
find_program(MURV_MINGW_CXX x86_64-w64-mingw32-g++-posix)
if(NOT MURV_MINGW_CXX)
  message(FATAL_ERROR "x86_64-w64-mingw32-g++-posix not found: scripts/setup installs it "
                      "(or configure with -DMURV_WINDOWS=OFF to leave the Windows build out)")
endif()

include(ExternalProject)
set(MURV_WINDOWS_BUILD_DIR ${PROJECT_BINARY_DIR}/windows-build)
set(MURV_WINDOWS_DLL ${PROJECT_BINARY_DIR}/deliverables/windows/MURV.aaxplugin)
set(MURV_WINDOWS_HOST ${MURV_WINDOWS_BUILD_DIR}/host/murv-host.exe)
ExternalProject_Add(murv_windows
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${MURV_WINDOWS_BUILD_DIR}
  CMAKE_GENERATOR ${CMAKE_GENERATOR}
  CMAKE_ARGS
    -DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/cmake/mingw-w64-x86_64.cmake
    -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE}
    -DMURV_DELIVERABLES_DIR=${PROJECT_BINARY_DIR}/deliverables
    -DMURV_DEPS_CACHE=${MURV_DEPS_CACHE}
  BUILD_COMMAND ${CMAKE_COMMAND} --build ${MURV_WINDOWS_BUILD_DIR}
                --target murv_deliverable_windows murv-host
  BUILD_BYPRODUCTS ${MURV_WINDOWS_DLL} ${MURV_WINDOWS_HOST}
  INSTALL_COMMAND ""
  # The sources are this tree: let the inner build decide what is stale.
  BUILD_ALWAYS ON
  EXCLUDE_FROM_ALL ON)
