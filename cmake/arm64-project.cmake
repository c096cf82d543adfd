# Read after project() in the arm64 cross build (cmake/toolchain-arm64.cmake).

# The root's include folders are the compiler's own (after its C++ headers); CMake does
# not always recognise them as such, and an -isystem of them ahead of the C++ headers
# breaks <mutex>.
foreach(lang C CXX)
  list(APPEND CMAKE_${lang}_IMPLICIT_INCLUDE_DIRECTORIES
       "${CMAKE_SYSROOT}/usr/include/aarch64-linux-gnu" "${CMAKE_SYSROOT}/usr/include")
endforeach()

# A test program lists its tests under qemu, sanitized maybe, on a busy machine: seconds.
set(TOBBELKIN_TEST_DISCOVERY_TIMEOUT 120)

# CTest runs each test program under qemu-aarch64 (CMAKE_CROSSCOMPILING_EMULATOR), but the
# programs that the tests start themselves (the app, the demo, the scripters) are started
# by path. Once each is linked, it moves to NAME.aarch64 and a script NAME takes its place
# that runs it under qemu, so every path to it works unchanged; the install takes both.
set(TOBBELKIN_STARTED_BY_PATH tobbelkin engine_sdl_demo piano_song_script galaxy_script)

function(tobbelkin_arm64_wrap_started_programs)
  set(programs)
  foreach(target IN LISTS TOBBELKIN_STARTED_BY_PATH)
    if(TARGET ${target})
      list(APPEND programs "$<TARGET_FILE:${target}>")
    endif()
  endforeach()
  add_custom_target(arm64_started_programs ALL
    COMMAND sh "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/arm64-wrap.sh" "${CMAKE_SYSROOT}" ${programs}
    VERBATIM)
  foreach(target IN LISTS TOBBELKIN_STARTED_BY_PATH)
    if(TARGET ${target})
      add_dependencies(arm64_started_programs ${target})
    endif()
  endforeach()
  if(TARGET tobbelkin)
    include(GNUInstallDirs)
    install(PROGRAMS "$<TARGET_FILE:tobbelkin>.aarch64" DESTINATION "${CMAKE_INSTALL_BINDIR}")
  endif()
endfunction()
cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL tobbelkin_arm64_wrap_started_programs)
