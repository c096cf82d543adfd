# Plays the first guided song in the headless binary and checks the end of the song:
# the chirp was heard and a picture was taken while the balloons rise.
#   cmake -D SCRIPTER=... -D APP=... -D OUT=<dir> -P headless_song.cmake
file(MAKE_DIRECTORY "${OUT}/data")
execute_process(COMMAND "${SCRIPTER}" 1280 720 "${OUT}/balloons.png"
                OUTPUT_FILE "${OUT}/song.script" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "could not write the script")
endif()
file(REMOVE "${OUT}/balloons.png")
execute_process(COMMAND "${APP}" --headless --screen 1280x720 --scene piano --modo guiado
                        --seed 7 --data-dir "${OUT}/data" --script "${OUT}/song.script"
                        --trace "${OUT}/trace.txt"
                RESULT_VARIABLE rc TIMEOUT 120)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the app ended with ${rc}")
endif()
file(STRINGS "${OUT}/trace.txt" chirps REGEX "sound assets/audio/fx/fx_pajaro.mp3")
list(LENGTH chirps count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one chirp at the song's end, heard ${count}")
endif()
file(SIZE "${OUT}/balloons.png" size)
if(size LESS 50000)
  message(FATAL_ERROR "the picture of the balloons is missing or empty (${size} bytes)")
endif()
message(STATUS "balloons: ${OUT}/balloons.png")
