# The arm64 cross build: Debian's aarch64 cross compilers against the root that
# scripts/arm64-sysroot makes, its programs (the tests, the benches) run by qemu-aarch64.
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-arm64.cmake -DTOBBELKIN_ARM64_SYSROOT=DIR ...
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

if(NOT TOBBELKIN_ARM64_SYSROOT)
  set(TOBBELKIN_ARM64_SYSROOT "$ENV{TOBBELKIN_ARM64_SYSROOT}")
endif()
if(NOT IS_DIRECTORY "${TOBBELKIN_ARM64_SYSROOT}/usr/include")
  message(FATAL_ERROR "No arm64 root at '${TOBBELKIN_ARM64_SYSROOT}': make one with "
                      "scripts/arm64-sysroot DIR and pass -DTOBBELKIN_ARM64_SYSROOT=DIR")
endif()
# The try_compile projects see it too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TOBBELKIN_ARM64_SYSROOT)
set(CMAKE_SYSROOT "${TOBBELKIN_ARM64_SYSROOT}")
set(CMAKE_FIND_ROOT_PATH "${TOBBELKIN_ARM64_SYSROOT}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config reads the root's .pc files and prefixes their paths with the root.
set(ENV{PKG_CONFIG_SYSROOT_DIR} "${TOBBELKIN_ARM64_SYSROOT}")
set(ENV{PKG_CONFIG_LIBDIR}
    "${TOBBELKIN_ARM64_SYSROOT}/usr/lib/aarch64-linux-gnu/pkgconfig:${TOBBELKIN_ARM64_SYSROOT}/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# Each test and bench runs under the emulator, which finds the loader and the libraries
# in the root.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L "${TOBBELKIN_ARM64_SYSROOT}")

# After project(): the root's include folders listed as the compiler's own, and the
# programs that the tests start by path wrapped to run under qemu (arm64-project.cmake).
set(CMAKE_PROJECT_INCLUDE "${CMAKE_CURRENT_LIST_DIR}/arm64-project.cmake")
