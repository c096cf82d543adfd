# Shared build settings and helpers for every target of the project.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

# Compile options for the project's own code (not for third-party code).
add_library(tobbelkin_options INTERFACE)
target_compile_options(tobbelkin_options INTERFACE -Wall -Wextra -Wpedantic)
if(TOBBELKIN_WERROR)
  target_compile_options(tobbelkin_options INTERFACE -Werror)
endif()
if(TOBBELKIN_SANITIZE)
  target_compile_options(tobbelkin_options INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(tobbelkin_options INTERFACE -fsanitize=address,undefined)
endif()
target_compile_definitions(tobbelkin_options INTERFACE
  TOBBELKIN_VERSION="${PROJECT_VERSION}"
  TOBBELKIN_APP_ID="${TOBBELKIN_APP_ID}"
  TOBBELKIN_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
  TOBBELKIN_DEFAULT_RESOURCE_DIR="${TOBBELKIN_RESOURCE_DIR}")

# tobbelkin_library(NAME SOURCES... [DEPS libs...]): a static library of our own code.
function(tobbelkin_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC tobbelkin_options ${ARG_DEPS})
endfunction()

# tobbelkin_test(NAME SOURCES... [DEPS libs...]): a GoogleTest executable registered with
# CTest. Tests find the built assets through TOBBELKIN_RESOURCE_DIR.
if(TOBBELKIN_BUILD_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
# How long ctest waits for a test program to list its tests (CMake's own 5 s unless a
# build says otherwise: under an emulator, sanitized, a busy machine takes longer).
if(NOT DEFINED TOBBELKIN_TEST_DISCOVERY_TIMEOUT)
  set(TOBBELKIN_TEST_DISCOVERY_TIMEOUT 5)
endif()
function(tobbelkin_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}")
  target_link_libraries(${name} PRIVATE tobbelkin_options ${ARG_DEPS} GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT ${TOBBELKIN_TEST_DISCOVERY_TIMEOUT}
    PROPERTIES ENVIRONMENT "TOBBELKIN_RESOURCE_DIR=${TOBBELKIN_RESOURCE_DIR}")
endfunction()

# tobbelkin_add_subfolders([EXCEPT names...]): adds every sub-folder of the current folder
# that has a CMakeLists.txt, so a new scene, tool, test or benchmark folder joins the build
# by existing. A macro, so the folders see the caller's variables as plain subdirectories.
macro(tobbelkin_add_subfolders)
  cmake_parse_arguments(_sub "" "" "EXCEPT" ${ARGN})
  file(GLOB _sub_entries LIST_DIRECTORIES true "${CMAKE_CURRENT_SOURCE_DIR}/*")
  foreach(_sub_dir IN LISTS _sub_entries)
    get_filename_component(_sub_leaf "${_sub_dir}" NAME)
    if(IS_DIRECTORY "${_sub_dir}" AND EXISTS "${_sub_dir}/CMakeLists.txt"
       AND NOT _sub_leaf IN_LIST _sub_EXCEPT)
      add_subdirectory(${_sub_leaf})
    endif()
  endforeach()
endmacro()
