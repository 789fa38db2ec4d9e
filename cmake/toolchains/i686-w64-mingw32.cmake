# Cross-compiles a statically linked 32-bit Windows console build with
# mingw-w64 (Debian: g++-mingw-w64-i686), and runs its tests under wine.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

# The -posix variants: GoogleTest needs std::mutex, which the win32 thread
# model lacks.
set(CMAKE_C_COMPILER i686-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER i686-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/i686-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Static: the executables run without the compiler's DLLs (libstdc++,
# libgcc, winpthread).
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# ctest, gtest_discover_tests and the package's layout start the Windows
# binaries through wine, by a script that gives wine this build's own
# prefix (build-win/wine-prefix) unless WINEPREFIX names another: wine
# then makes nothing outside the build folder, not even the home folder's
# ~/.wine, however the build is started. The script makes the prefix
# before the first program runs in it (wine_in_build.cmake says why).
find_program(WINE_PROGRAM wine)
find_program(WINESERVER_PROGRAM wineserver)
if(WINE_PROGRAM AND WINESERVER_PROGRAM)
  set(WINE_SCRIPT_DIR ${CMAKE_BINARY_DIR})
  include(${CMAKE_CURRENT_LIST_DIR}/../wine_in_build.cmake)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${wine_script})
endif()
