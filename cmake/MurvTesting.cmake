# murv_add_test(NAME SOURCES ... [LIBS ...] [LABELS ...])
# One GoogleTest program registered with CTest as one test; LABELS let the test
# script pick subsets (the ThreadSanitizer build runs only "concurrency").
function(murv_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  add_test(NAME ${name} COMMAND ${name})
  if(ARG_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}")
  endif()
endfunction()
