# The Windows edition, cross-built with mingw-w64: one static quelvarion.exe with its icon and
# version, the zip and the NSIS installer, and the tests that run them under Wine. The build-time
# tools and a native headless game to check against are built natively in native/ beside it.
#
#   cmake --preset windows && cmake --build --preset windows && ctest --preset windows
# (./dev windows first cross-builds SDL2, libpng and giflib into build/windows/deps.)

include(${CMAKE_CURRENT_LIST_DIR}/native_half.cmake)
set(QV_WINDOW_ICON_SOURCE ${QV_NATIVE_DIR}/generated/window_icon.cpp)
set(QV_ICON_THEME_DIR ${QV_NATIVE_DIR}/icons/hicolor)
set(QV_ICO_MAKER ${QV_NATIVE_DIR}/tools/ico_maker)
qv_native_half(${QV_WINDOW_ICON_SOURCE} ${QV_ICO_MAKER})
add_custom_target(icons DEPENDS native)

# One exe that needs only Windows' own DLLs: the C and C++ runtimes, SDL2, libpng and zlib are
# all linked in.
add_link_options(-static -s)
# GCC 12 at -O2 warns of an overlapping copy inside std::string's operator+ that cannot happen
# (GCC bug 105329); the cross build is a release build with warnings as errors on CI.
add_compile_options(-Wno-restrict)
# SDL's own main() wrapper is not wanted: the program reads its wide command line itself.
add_compile_definitions(SDL_MAIN_HANDLED UNICODE _UNICODE)
# The data (QVCHR.DAT, the empty slot records) stands beside the exe.
set(QV_DATA_FROM_PROGRAM ".")

add_subdirectory(src)
add_dependencies(platform native)

# The exe's resources: icon, version and manifest.
set(QV_VENDOR "The QUELVARION developers")
set(QV_ICO_FILE ${CMAKE_BINARY_DIR}/quelvarion.ico)
set(QV_MANIFEST_FILE ${CMAKE_SOURCE_DIR}/packaging/windows/quelvarion.manifest)
set(icon_pictures)
foreach(side 16 32 48 256)
  list(APPEND icon_pictures ${QV_ICON_THEME_DIR}/${side}x${side}/apps/${QV_APP_ID}.png)
endforeach()
add_custom_command(OUTPUT ${QV_ICO_FILE}
  COMMAND ${QV_ICO_MAKER} ${QV_ICO_FILE} ${icon_pictures}
  DEPENDS native ${QV_NATIVE_DATA}/QVCHR.DAT
  COMMENT "Making the Windows icon")
# The rule is seen in this folder only; the program, in src/, waits on this target.
add_custom_target(windows_icon DEPENDS ${QV_ICO_FILE})
add_dependencies(quelvarion windows_icon)
configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/quelvarion.rc.in
               ${CMAKE_BINARY_DIR}/quelvarion.rc @ONLY)
set_source_files_properties(${CMAKE_BINARY_DIR}/quelvarion.rc PROPERTIES
  OBJECT_DEPENDS "${QV_ICO_FILE};${QV_MANIFEST_FILE}")
target_sources(quelvarion PRIVATE ${CMAKE_BINARY_DIR}/quelvarion.rc)
# A GUI program: no console window of its own; os/windows.cpp joins the console it was started from.
target_link_options(quelvarion PRIVATE -mwindows)

include(${CMAKE_SOURCE_DIR}/packaging/windows/packages.cmake)

if(QV_BUILD_TESTS)
  enable_testing()
  add_subdirectory(tests/windows)
endif()
