# 64-bit Windows with Debian's mingw-w64, posix thread model (std::thread needs it). The
# libraries are those of the mingw sysroot and of QV_WINDOWS_DEPS (SDL2 and libpng cross-built by
# tools/windows/build_deps.sh), never the build machine's.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(QV_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${QV_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QV_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${QV_MINGW}-windres)

if(NOT QV_WINDOWS_DEPS)
  set(QV_WINDOWS_DEPS "$ENV{QV_WINDOWS_DEPS}")
endif()
set(CMAKE_FIND_ROOT_PATH /usr/${QV_MINGW} ${QV_WINDOWS_DEPS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# The variables reach try_compile's projects too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES QV_WINDOWS_DEPS)

set(ZLIB_USE_STATIC_LIBS ON)
if(QV_WINDOWS_DEPS)
  set(ENV{PKG_CONFIG_LIBDIR} "${QV_WINDOWS_DEPS}/lib/pkgconfig")
  set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
endif()
