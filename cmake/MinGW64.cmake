# Cross-compiling Windows x64 programs on Debian with MinGW-w64. The posix thread model
# gives the standard library its threads and mutexes.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VEXMIRE_MINGW_HOST x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VEXMIRE_MINGW_HOST}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VEXMIRE_MINGW_HOST}-g++-posix)
set(CMAKE_RC_COMPILER ${VEXMIRE_MINGW_HOST}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${VEXMIRE_MINGW_HOST})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# The binary tools that split off the programs' debug symbols and strip them.
set(CMAKE_OBJCOPY ${VEXMIRE_MINGW_HOST}-objcopy)
set(CMAKE_STRIP ${VEXMIRE_MINGW_HOST}-strip)
