# Plays a visit to the Galaxy in the headless binary (a path of five stars, each planet
# kind once, a boost) and checks what was heard and that the pictures were taken.
#   cmake -D SCRIPTER=... -D APP=... -D SCREEN=WxH -D OUT=<dir> -P headless_visit.cmake
file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}/data")
string(REPLACE "x" ";" size "${SCREEN}")
list(GET size 0 width)
list(GET size 1 height)
execute_process(COMMAND "${SCRIPTER}" ${width} ${height} "${OUT}"
                OUTPUT_FILE "${OUT}/visit.script" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "could not write the script: not every planet kind came by")
endif()
execute_process(COMMAND "${APP}" --headless --screen ${SCREEN} --scene galaxy --seed 1
                        --data-dir "${OUT}/data" --script "${OUT}/visit.script"
                        --trace "${OUT}/trace.txt"
                RESULT_VARIABLE rc TIMEOUT 120)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the app ended with ${rc}")
endif()
file(READ "${OUT}/trace.txt" trace)
function(expect_heard sound at_least)
  string(REGEX MATCHALL "sound ${sound}" found "${trace}")
  list(LENGTH found n)
  if(n LESS ${at_least})
    message(FATAL_ERROR "expected ${sound} at least ${at_least} times, heard it ${n} times")
  endif()
endfunction()
expect_heard("assets/audio/magic/star_" 5)      # the path of five stars
expect_heard("assets/audio/purrbox/" 11)        # the jet cat's tune
expect_heard("assets/audio/galaxy/stop.mp3" 1)
expect_heard("assets/audio/galaxy/crecer.mp3" 1)
expect_heard("assets/audio/magic/grande.mp3" 1)
expect_heard("assets/audio/galaxy/meteoritos.mp3" 1)
expect_heard("assets/audio/galaxy/speed.mp3" 1)
foreach(picture sky path jet_cat rings big_stars new_star meteors boost_start boost)
  if(NOT EXISTS "${OUT}/${picture}.png")
    message(FATAL_ERROR "the picture ${picture}.png is missing")
  endif()
  file(SIZE "${OUT}/${picture}.png" bytes)
  if(bytes LESS 50000)
    message(FATAL_ERROR "the picture ${picture}.png is empty (${bytes} bytes)")
  endif()
endforeach()
message(STATUS "pictures in ${OUT}")
