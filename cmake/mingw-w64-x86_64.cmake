# Builds for 64-bit Windows with Debian's MinGW-w64 compiler
# (g++-mingw-w64-x86-64-posix: the POSIX thread model, which std::thread and
# std::mutex need), and runs what the tests run under Wine.
#
#   cmake -S . -B build/windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VARNELO_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VARNELO_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VARNELO_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${VARNELO_MINGW_PREFIX}-windres)

# The compiler's own runtime (libstdc++, libgcc, winpthread) goes into each
# program, so that varnelo-cli.exe runs with no DLL beside it; Windows itself
# brings the C runtime (msvcrt.dll) and the system's DLLs.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# CLI11 and nlohmann-json are header-only, so Debian's packages serve this
# compiler too. Their headers and package files alone are linked into a
# prefix of their own: the rest of /usr/include is this machine's C library,
# which must not stand before MinGW-w64's.
set(VARNELO_HEADER_ONLY_PREFIX ${CMAKE_BINARY_DIR}/header-only)
foreach(part include/CLI include/nlohmann share/cmake/CLI11 share/cmake/nlohmann_json)
  if(NOT EXISTS ${VARNELO_HEADER_ONLY_PREFIX}/${part} AND EXISTS /usr/${part})
    get_filename_component(folder ${VARNELO_HEADER_ONLY_PREFIX}/${part} DIRECTORY)
    file(MAKE_DIRECTORY ${folder})
    file(CREATE_LINK /usr/${part} ${VARNELO_HEADER_ONLY_PREFIX}/${part} SYMBOLIC)
  endif()
endforeach()

# Headers and libraries of the target system only; programs of this machine.
set(CMAKE_FIND_ROOT_PATH /usr/${VARNELO_MINGW_PREFIX} ${VARNELO_HEADER_ONLY_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# What ctest runs goes through Wine, started without a display.
find_program(VARNELO_WINE NAMES wine wine64 PATHS /usr/lib/wine)
if(VARNELO_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${VARNELO_WINE})
endif()
