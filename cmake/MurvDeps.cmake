# The libraries that scripts/build-deps builds from Debian's sources, as the
# deliverables carry them (static), in
#   ${MURV_DEPS_CACHE}/<release>/<target triplet>/{include,lib}
# MURV_DEPS_CACHE is taken from the environment, as the script takes it, and
# defaults to /var/cache/murv-deps.

if(DEFINED ENV{MURV_DEPS_CACHE} AND NOT "$ENV{MURV_DEPS_CACHE}" STREQUAL "")
  set(murv_deps_cache_default "$ENV{MURV_DEPS_CACHE}")
else()
  set(murv_deps_cache_default /var/cache/murv-deps)
endif()
set(MURV_DEPS_CACHE ${murv_deps_cache_default} CACHE PATH
    "Folder of the libraries built by scripts/build-deps")

# murv_deps_prefix(<triplet> <out-var>): the folder of one target's libraries
# for the release this machine runs (set, whether or not it exists yet).
function(murv_deps_prefix triplet out)
  cmake_host_system_information(RESULT release QUERY DISTRIB_VERSION_CODENAME)
  set(${out} ${MURV_DEPS_CACHE}/${release}/${triplet} PARENT_SCOPE)
endfunction()

# murv_static_cairo(<name> <prefix>): an interface target <name> that links the
# static Cairo (image back end) and pixman of <prefix> and carries their headers.
# Fails configuration with a hint when scripts/build-deps has not built them.
function(murv_static_cairo name prefix)
  foreach(file lib/libcairo.a lib/libpixman-1.a include/cairo/cairo.h)
    if(NOT EXISTS ${prefix}/${file})
      message(FATAL_ERROR "${prefix}/${file} is missing: run scripts/setup "
                          "(scripts/build-deps builds Cairo and pixman there)")
    endif()
  endforeach()
  add_library(${name} INTERFACE)
  target_include_directories(${name} SYSTEM INTERFACE ${prefix}/include/cairo ${prefix}/include/pixman-1)
  # Cairo before pixman: the linker reads static libraries in order.
  target_link_libraries(${name} INTERFACE ${prefix}/lib/libcairo.a ${prefix}/lib/libpixman-1.a)
  if(WIN32)
    # Cairo is compiled with _FORTIFY_SOURCE, whose checked functions MinGW keeps in libssp.
    target_link_libraries(${name} INTERFACE murv::ssp)
  else()
    find_package(Threads REQUIRED)
    target_link_libraries(${name} INTERFACE Threads::Threads murv::m)
  endif()
endfunction()
