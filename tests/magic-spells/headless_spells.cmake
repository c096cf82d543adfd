# Runs the spells script in the headless binary and checks each stage: one of each
# building stood, the storm tower woke, the town was swept away, the giant cat came and
# the town collapsed; and a picture of every stage.
#   cmake -D APP=... -D SCRIPT=... -D OUT=<dir> -P headless_spells.cmake
file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}/data")
execute_process(COMMAND "${APP}" --headless --screen 1280x720 --scene magic --seed 1 --simulator
                        --data-dir "${OUT}/data" --script "${SCRIPT}" --trace "${OUT}/trace.txt"
                WORKING_DIRECTORY "${OUT}" RESULT_VARIABLE rc TIMEOUT 120)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the app ended with ${rc}")
endif()

file(READ "${OUT}/town.json" town)
foreach(picture casa caldera torre1 torre2 observatorio)
  if(NOT town MATCHES "\"assets/img/${picture}.png\"")
    message(FATAL_ERROR "no ${picture} in the town before the spells")
  endif()
endforeach()

file(READ "${OUT}/trace.txt" trace)
foreach(line "log activando torre" "log tocando mago\n" "log detruyendo todo"
             "log tocando mago gatozilla 2" "sound assets/audio/magic/mago_gatozila.mp3")
  string(FIND "${trace}" "${line}" at)
  if(at LESS 0)
    message(FATAL_ERROR "the trace has no '${line}'")
  endif()
endforeach()

# At the end the giant cat walks off and nothing of the town is left.
file(READ "${OUT}/final.json" final)
foreach(picture casa caldera torre1 torre2 observatorio)
  if(final MATCHES "\"assets/img/${picture}.png\"")
    message(FATAL_ERROR "a ${picture} still stands after the collapse")
  endif()
endforeach()
if(NOT final MATCHES "_giant_sprite")
  message(FATAL_ERROR "no giant cat at the end")
endif()

foreach(shot town stars red_sky ride sweep new_town giant_cat collapse walking_off)
  file(SIZE "${OUT}/${shot}.png" size)
  if(size LESS 50000)
    message(FATAL_ERROR "the picture ${shot}.png is missing or empty (${size} bytes)")
  endif()
endforeach()
message(STATUS "spells: pictures in ${OUT}")
