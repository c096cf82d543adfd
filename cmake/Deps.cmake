# Finding the system libraries and files the build needs, with a message that names the
# Debian package to install when one is missing (scripts/install-deps installs them all).
#
#   tobbelkin_require_pkg(NAME MODULE DEBIAN_PACKAGE)
#     pkg-config module MODULE as the global imported target PkgConfig::NAME, e.g.
#     tobbelkin_require_pkg(cairo cairo libcairo2-dev) -> link PkgConfig::cairo
#   tobbelkin_require_lib(NAME LIBRARY HEADER DEBIAN_PACKAGE)
#     a library without a .pc file as the imported target Lib::NAME, e.g.
#     tobbelkin_require_lib(mp3lame mp3lame lame/lame.h libmp3lame-dev)
#   tobbelkin_require_file(PATH DEBIAN_PACKAGE)
#     a data file that a package ships (a font, a soundfont)
#   tobbelkin_require_package(PACKAGE DEBIAN_PACKAGE)
#     find_package(PACKAGE) with its own targets, e.g.
#     tobbelkin_require_package(GTest libgtest-dev) -> GTest::gtest
#
# Each may be called from several folders; the second call reuses the first target.

function(_tobbelkin_missing what package)
  message(FATAL_ERROR
    "Missing build dependency: ${what}.\n"
    "Install the Debian package '${package}':  sudo apt-get install ${package}\n"
    "(or run: bash scripts/install-deps)")
endfunction()

function(tobbelkin_require_pkg name module package)
  if(TARGET PkgConfig::${name})
    return()
  endif()
  pkg_check_modules(${name} QUIET GLOBAL IMPORTED_TARGET ${module})
  if(NOT ${name}_FOUND)
    _tobbelkin_missing("pkg-config module '${module}'" "${package}")
  endif()
endfunction()

function(tobbelkin_require_lib name library header package)
  if(TARGET Lib::${name})
    return()
  endif()
  find_library(TOBBELKIN_LIB_${name} NAMES ${library})
  find_path(TOBBELKIN_INCLUDE_${name} NAMES ${header})
  if(NOT TOBBELKIN_LIB_${name} OR NOT TOBBELKIN_INCLUDE_${name})
    _tobbelkin_missing("library '${library}' with header <${header}>" "${package}")
  endif()
  add_library(Lib::${name} UNKNOWN IMPORTED GLOBAL)
  set_target_properties(Lib::${name} PROPERTIES
    IMPORTED_LOCATION "${TOBBELKIN_LIB_${name}}"
    INTERFACE_INCLUDE_DIRECTORIES "${TOBBELKIN_INCLUDE_${name}}")
endfunction()

function(tobbelkin_require_file path package)
  if(NOT EXISTS "${path}")
    _tobbelkin_missing("file '${path}'" "${package}")
  endif()
endfunction()

# A macro, not a function: find_package's variables and targets stay in the caller's scope.
macro(tobbelkin_require_package package debian)
  find_package(${package} QUIET)
  if(NOT ${package}_FOUND)
    _tobbelkin_missing("CMake package '${package}'" "${debian}")
  endif()
endmacro()
