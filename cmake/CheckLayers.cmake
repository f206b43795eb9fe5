# Fails when a source file includes a header of a folder above its own in the stack
# below, unless the include is on the allow-list ALLOW (one "file -> header" pair per line,
# paths relative to src/). The list holds the exceptions that remain and may only shrink:
# an entry that no longer occurs fails the check too, so it is removed with its include.
# Also fails when a source file is longer than MAX_LINES lines.
#
# The stack, lowest first; folders on one level may not include each other. A folder split
# into sub-folders (charts/, mainwindow/) is ranked by its sub-folders, which hold all its files.
cmake_policy(SET CMP0057 NEW)
cmake_policy(SET CMP0007 NEW)
set(levels
  "base"
  "texts"
  "model"
  "stats ui"
  "datafile"
  "pages"
  "charts/kit"
  "charts/procedure"
  "charts/builder"
  "charts/windows"
  "output"
  "procedures"
  "calculators transform tables dialogs"
  "mainwindow/controller"
  "mainwindow/views"
  "mainwindow/window")
set(level 0)
foreach(l IN LISTS levels)
  string(REPLACE " " ";" folders "${l}")
  foreach(d IN LISTS folders)
    string(REPLACE "/" "_" key "${d}")
    set(rank_${key} ${level})
  endforeach()
  math(EXPR level "${level} + 1")
endforeach()

# The ranked folder of a path relative to src/ (its sub-folder where the stack ranks one), in
# `folder`, and its variable's key in `key`; `key` is empty when the stack has no place for it.
function(ranked_folder path folder key)
  string(REGEX MATCH "^[^/]+/[^/]+/" sub "${path}")
  string(REGEX REPLACE "/$" "" sub "${sub}")
  string(REPLACE "/" "_" k "${sub}")
  if(NOT sub STREQUAL "" AND DEFINED rank_${k})
    set(${folder} "${sub}" PARENT_SCOPE)
    set(${key} "${k}" PARENT_SCOPE)
    return()
  endif()
  string(REGEX MATCH "^[^/]+" top "${path}")
  set(${folder} "${top}" PARENT_SCOPE)
  if(DEFINED rank_${top})
    set(${key} "${top}" PARENT_SCOPE)
  else()
    set(${key} "" PARENT_SCOPE)
  endif()
endfunction()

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
  ranked_folder("${f}" from from_key)
  if(from_key STREQUAL "")
    list(APPEND bad "${f}: folder ${from} has no place in the stack")
    continue()
  endif()
  file(STRINGS "${SRC}/${f}" incs REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"/]+/[^\"]+\"")
  foreach(i IN LISTS incs)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" h "${i}")
    ranked_folder("${h}" to to_key)
    if(to STREQUAL from OR to_key STREQUAL "")
      continue()
    endif()
    if(NOT rank_${to_key} LESS rank_${from_key})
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
