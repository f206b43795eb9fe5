# Fails when a source file includes a header of a folder above its own in the stack
# below, unless the include is on the allow-list ALLOW (one "file -> header" pair per line,
# paths relative to src/). The list holds the exceptions that remain and may only shrink:
# an entry that no longer occurs fails the check too, so it is removed with its include.
# Also fails when a source file is longer than MAX_LINES lines.
#
# The stack, lowest first; folders on one level may not include each other.
cmake_policy(SET CMP0057 NEW)
cmake_policy(SET CMP0007 NEW)
set(levels
  "base"
  "texts"
  "model"
  "stats ui"
  "datafile"
  "pages"
  "charts"
  "output"
  "procedures"
  "calculators transform tables dialogs"
  "mainwindow")
set(level 0)
foreach(l IN LISTS levels)
  string(REPLACE " " ";" folders "${l}")
  foreach(d IN LISTS folders)
    set(rank_${d} ${level})
  endforeach()
  math(EXPR level "${level} + 1")
endforeach()

file(STRINGS "${ALLOW}" allow_lines)
set(allowed "")
foreach(a IN LISTS allow_lines)
  string(STRIP "${a}" a)
  if(a STREQUAL "" OR a MATCHES "^#")
    continue()
  endif()
  list(APPEND allowed "${a}")
endforeach()

file(GLOB_RECURSE files RELATIVE "${SRC}" "${SRC}/*.h" "${SRC}/*.cpp")
set(bad "")
set(used "")
foreach(f IN LISTS files)
  string(REGEX MATCH "^[^/]+" from "${f}")
  if(NOT DEFINED rank_${from})
    list(APPEND bad "${f}: folder ${from} has no place in the stack")
    continue()
  endif()
  file(STRINGS "${SRC}/${f}" incs REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"/]+/[^\"]+\"")
  foreach(i IN LISTS incs)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" h "${i}")
    string(REGEX MATCH "^[^/]+" to "${h}")
    if(to STREQUAL from OR NOT DEFINED rank_${to})
      continue()
    endif()
    if(NOT rank_${to} LESS rank_${from})
      if("${f} -> ${h}" IN_LIST allowed)
        list(APPEND used "${f} -> ${h}")
      else()
        list(APPEND bad "${f} includes ${h}: ${to}/ is not below ${from}/")
      endif()
    endif()
  endforeach()
  file(READ "${SRC}/${f}" text)
  string(REGEX MATCHALL "\n" newlines "${text}")
  list(LENGTH newlines n)
  if(n GREATER MAX_LINES)
    list(APPEND bad "${f}: ${n} lines, more than ${MAX_LINES}")
  endif()
endforeach()
foreach(a IN LISTS allowed)
  if(NOT a IN_LIST used)
    list(APPEND bad "allow-list entry no longer occurs, remove it: ${a}")
  endif()
endforeach()
if(bad)
  string(REPLACE ";" "\n" msg "${bad}")
  message(FATAL_ERROR "Source layering:\n${msg}")
endif()
