# murv_add_test(NAME SOURCES ... [LIBS ...] [LABELS ...])
# One GoogleTest program registered with CTest as one test; LABELS let the test
# script pick subsets (the ThreadSanitizer build runs only "concurrency").
# Each label also gets a target murv_tests_<label> that builds just the test
# programs carrying it, so a build that runs one subset compiles only that.
function(murv_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  add_test(NAME ${name} COMMAND ${name})
  if(ARG_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}")
  endif()
  foreach(label ${ARG_LABELS})
    if(NOT TARGET murv_tests_${label})
      add_custom_target(murv_tests_${label})
    endif()
    add_dependencies(murv_tests_${label} ${name})
  endforeach()
endfunction()
