# Runs the town-building script in the headless binary and checks what stands at its end:
# at least a house, a boiler and two props, and a picture of them.
#   cmake -D APP=... -D SCRIPT=... -D OUT=<dir> -P headless_town.cmake
file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}/data")
execute_process(COMMAND "${APP}" --headless --screen 1280x720 --scene magic --seed 25
                        --data-dir "${OUT}/data" --script "${SCRIPT}" --trace "${OUT}/trace.txt"
                WORKING_DIRECTORY "${OUT}" RESULT_VARIABLE rc TIMEOUT 120)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the app ended with ${rc}")
endif()
file(READ "${OUT}/town.json" tree)
function(count_of picture out)
  string(REGEX MATCHALL "\"${picture}\"" found "${tree}")
  list(LENGTH found n)
  set(${out} ${n} PARENT_SCOPE)
endfunction()
count_of("assets/img/casa.png" houses)
count_of("assets/img/caldera.png" boilers)
count_of("assets/img/cauldron.png" cauldrons)
count_of("assets/img/books.png" books)
count_of("assets/sprites/mouse_sprite.png" mice)  # a trap and its mouse
math(EXPR props "${cauldrons} + ${books} + ${mice} / 2")
if(houses LESS 1 OR boilers LESS 1 OR props LESS 2)
  message(FATAL_ERROR "expected a house, a boiler and two props; found ${houses} houses, "
                      "${boilers} boilers and ${props} props")
endif()
file(SIZE "${OUT}/town.png" size)
if(size LESS 50000)
  message(FATAL_ERROR "the picture of the town is missing or empty (${size} bytes)")
endif()
message(STATUS "town: ${OUT}/town.png (${houses} houses, ${boilers} boilers, ${props} props)")
