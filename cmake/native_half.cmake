# The native half of a cross-built edition (the page, Windows): the build-time tools (font baker,
# Shift-JIS table maker, tile packer, icon makers) and a headless game to check against, built
# for this machine in native/ beside the cross build. Sets the paths of what they make.
#
#   qv_native_half([more byproducts...])
include(ExternalProject)

set(QV_NATIVE_DIR ${CMAKE_BINARY_DIR}/native)
set(QV_NATIVE_GAME ${QV_NATIVE_DIR}/quelvarion)
set(QV_NATIVE_DATA ${QV_NATIVE_DIR}/game)
set(QV_FONT_DATA ${QV_NATIVE_DIR}/generated/font_data.cpp)
set(QV_SJIS_TABLE ${QV_NATIVE_DIR}/generated/sjis_table.cpp)

macro(qv_native_half)
  # It always runs its own (incremental) build, so that a changed source reaches it.
  ExternalProject_Add(native
    SOURCE_DIR ${CMAKE_SOURCE_DIR}
    BINARY_DIR ${QV_NATIVE_DIR}
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DQV_BUILD_TESTS=OFF -DQV_BUILD_SDL=OFF
               -DQV_BUILD_BENCH=OFF -DQV_BUILD_FUZZ=OFF
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS ${QV_FONT_DATA} ${QV_SJIS_TABLE} ${QV_NATIVE_GAME} ${QV_NATIVE_DATA}/QVCHR.DAT
                     ${ARGN})
endmacro()
