# Makes the Wine prefix that the Windows tests run in, once:
#   cmake -DWINE=/usr/lib/wine/wine64 -DPREFIX=<folder> -P WinePrefix.cmake
# Headless: no display, no Wine diagnostics, and no offer to install Mono or Gecko.
# A prefix is complete once this file exists; a half-made one is made anew.
set(ready ${PREFIX}/.murv-ready)
if(EXISTS ${ready})
  return()
endif()
file(REMOVE_RECURSE ${PREFIX})
set(env ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
    WINEPREFIX=${PREFIX} WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=)
execute_process(COMMAND ${env} ${WINE} wineboot --init RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "wineboot --init failed (${result}) for ${PREFIX}")
endif()
# wineboot returns while the server may still be writing the registry.
get_filename_component(wine_dir ${WINE} DIRECTORY)
find_program(wineserver NAMES wineserver wineserver-stable HINTS ${wine_dir} REQUIRED)
execute_process(COMMAND ${env} ${wineserver} -w)
if(NOT EXISTS ${PREFIX}/system.reg)
  message(FATAL_ERROR "wineboot made no prefix in ${PREFIX}")
endif()
file(TOUCH ${ready})
