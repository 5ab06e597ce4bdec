# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-build for 64-bit Windows with Debian's mingw-w64 (g++-mingw-w64-x86-64-posix).
# Programs are linked statically, so they run without the compiler's runtime DLLs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(NAMOREX_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${NAMOREX_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${NAMOREX_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${NAMOREX_MINGW_PREFIX}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${NAMOREX_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
