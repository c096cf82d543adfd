# Joins the generators' manifest fragments into one manifest: every generated path, one a
# line, sorted, each followed by the generator that wrote it. Two generators writing the
# same path would overwrite each other's file, so that stops the build.
#   cmake -D OUT=<manifest.txt> -D "FRAGMENTS=<a.txt|b.txt>" -P CombineManifest.cmake

cmake_minimum_required(VERSION 3.25)
string(REPLACE "|" ";" fragments "${FRAGMENTS}")
set(entries "")
foreach(fragment IN LISTS fragments)
  get_filename_component(generator "${fragment}" NAME_WE)
  file(STRINGS "${fragment}" paths)
  foreach(path IN LISTS paths)
    if(DEFINED owner_${path})
      if(owner_${path} STREQUAL generator)
        continue()  # one generator listing a path twice overwrote only itself
      endif()
      message(FATAL_ERROR "asset manifest: '${path}' is written by both "
                          "'${owner_${path}}' and '${generator}'")
    endif()
    set(owner_${path} "${generator}")
    list(APPEND entries "${path}\t${generator}")
  endforeach()
endforeach()
list(SORT entries)
list(JOIN entries "\n" text)
file(WRITE "${OUT}.tmp" "${text}\n")
file(RENAME "${OUT}.tmp" "${OUT}")
