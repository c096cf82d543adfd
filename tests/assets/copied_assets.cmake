# Run by CTest: copied assets land below their folder, are listed, and a file that is no
# longer copied leaves the resource folder.
#   cmake -D SCRIPT=<cmake/CopyAssets.cmake> -D WORK=<scratch folder> -P copied_assets.cmake
file(REMOVE_RECURSE "${WORK}")
file(WRITE "${WORK}/src/strings.json" "{}")
file(WRITE "${WORK}/src/strings_es.json" "{\"a\": \"b\"}")
set(manifest "${WORK}/res/.manifest/locale.txt")

function(copy files)
  execute_process(COMMAND "${CMAKE_COMMAND}" -D "RES=${WORK}/res" -D DEST=locale
                          -D "FILES=${files}" -D "MANIFEST=${manifest}" -P "${SCRIPT}"
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "copy step failed")
  endif()
endfunction()

copy("${WORK}/src/strings.json|${WORK}/src/strings_es.json")
file(READ "${WORK}/res/locale/strings_es.json" copied)
file(READ "${manifest}" listed)
if(NOT copied STREQUAL "{\"a\": \"b\"}" OR NOT listed STREQUAL "locale/strings.json\nlocale/strings_es.json\n")
  message(FATAL_ERROR "wrong copy or listing: '${listed}'")
endif()

copy("${WORK}/src/strings.json")
if(EXISTS "${WORK}/res/locale/strings_es.json" OR NOT EXISTS "${WORK}/res/locale/strings.json")
  message(FATAL_ERROR "the file no longer copied is still there, or the kept one is gone")
endif()
message(STATUS "copied assets: ok")
