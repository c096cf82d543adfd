# Run by CTest: a missing dependency must stop with the Debian package's name.
#   cmake -D KIND=pkg|package|lib|file -D DEPS=<cmake/Deps.cmake> -P missing_dependency.cmake
find_package(PkgConfig QUIET)
include("${DEPS}")
if(KIND STREQUAL "pkg")
  tobbelkin_require_pkg(nothing tobbelkin-no-such-module libtobbelkin-no-such-dev)
elseif(KIND STREQUAL "package")
  tobbelkin_require_package(TobbelkinNoSuchPackage libtobbelkin-no-such-dev)
elseif(KIND STREQUAL "lib")
  tobbelkin_require_lib(nothing tobbelkin_no_such_lib tobbelkin/no_such.h libtobbelkin-no-such-dev)
else()
  tobbelkin_require_file(/nonexistent/tobbelkin-no-such.ttf libtobbelkin-no-such-dev)
endif()
message(STATUS "no failure")
