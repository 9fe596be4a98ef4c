# Writes the input that windres compiles from the project's resource script:
#   cmake -DSCRIPT=MURV.rc -DOUTPUT=murv_windres.rc "-DSEARCH=dir1|dir2" -P MurvWindresScript.cmake
#
# In the script a resource line is  "NAME"  TYPE  "file"  and the quotes belong
# to the name, as the Windows resource compiler keeps them. windres drops a
# name's quotes unless each is doubled inside the quoted text, so a quoted name
# is written """NAME""". Each file is given by its full path, from the first
# SEARCH folder that holds it. Every other line (LANGUAGE, comments) is kept.
# windres also joins quoted strings that only white space separates, even
# across lines, which would glue a file name to the next resource's name: so
# the LANGUAGE statement in force is repeated before every resource.
foreach(var SCRIPT OUTPUT SEARCH)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "MurvWindresScript.cmake needs -D${var}=...")
  endif()
endforeach()

string(REPLACE "|" ";" SEARCH "${SEARCH}")
file(STRINGS ${SCRIPT} lines)
set(text "// Generated from ${SCRIPT} for windres: do not edit.\n")
set(resource_line "^([ \t]*)(\"[^\"]+\"|[A-Za-z0-9_]+)([ \t]+[A-Za-z0-9_]+[ \t]+)\"([^\"]+)\"(.*)$")
set(language "")
foreach(line IN LISTS lines)
  if(line MATCHES "^[ \t]*LANGUAGE[ \t]+([^/]*[^/ \t])")
    set(language "LANGUAGE ${CMAKE_MATCH_1}")
    string(APPEND text "${line}\n")
  elseif(line MATCHES "${resource_line}")
    if(language STREQUAL "")
      message(FATAL_ERROR "${SCRIPT}: a resource comes before any LANGUAGE statement")
    endif()
    string(APPEND text "${language}\n")
    set(lead "${CMAKE_MATCH_1}")
    set(name "${CMAKE_MATCH_2}")
    set(type "${CMAKE_MATCH_3}")
    set(file "${CMAKE_MATCH_4}")
    set(rest "${CMAKE_MATCH_5}")
    if(name MATCHES "^\"(.*)\"$")
      set(name "\"\"\"${CMAKE_MATCH_1}\"\"\"")
    endif()
    set(path "")
    foreach(dir IN LISTS SEARCH)
      if(EXISTS "${dir}/${file}")
        set(path "${dir}/${file}")
        break()
      endif()
    endforeach()
    if(path STREQUAL "")
      message(FATAL_ERROR "${SCRIPT}: ${file} is in none of ${SEARCH}")
    endif()
    string(APPEND text "${lead}${name}${type}\"${path}\"${rest}\n")
  else()
    string(APPEND text "${line}\n")
  endif()
endforeach()
file(WRITE ${OUTPUT}.new "${text}")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
