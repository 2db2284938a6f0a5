# The browser edition, built with em++: the same core, a host for the page, and the page itself.
# The build-time tools (font baker, Shift-JIS table maker, tile packer) and a native headless
# game to check against are built natively in native/ beside it.
#
#   cmake --preset web && cmake --build --preset web && ctest --preset web

include(ExternalProject)

set(QV_NATIVE_DIR ${CMAKE_BINARY_DIR}/native)
set(QV_NATIVE_GAME ${QV_NATIVE_DIR}/quelvarion)
set(QV_NATIVE_DATA ${QV_NATIVE_DIR}/game)
set(QV_FONT_DATA ${QV_NATIVE_DIR}/generated/font_data.cpp)
set(QV_SJIS_TABLE ${QV_NATIVE_DIR}/generated/sjis_table.cpp)

# The native half always runs its own (incremental) build, so that a changed source reaches it.
ExternalProject_Add(native
  SOURCE_DIR ${CMAKE_SOURCE_DIR}
  BINARY_DIR ${QV_NATIVE_DIR}
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DQV_BUILD_TESTS=OFF -DQV_BUILD_SDL=OFF
             -DQV_BUILD_BENCH=OFF -DQV_BUILD_FUZZ=OFF
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS ${QV_FONT_DATA} ${QV_SJIS_TABLE} ${QV_NATIVE_GAME} ${QV_NATIVE_DATA}/QVCHR.DAT)

# JavaScript exceptions: wasm exceptions crash this binaryen's Asyncify pass.
add_compile_options(-fexceptions)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1)
# The linker's JavaScript passes need acorn, which Debian keeps in its own node folder.
set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs")

add_subdirectory(src)
add_dependencies(platform native)
target_sources(platform PRIVATE ${QV_SRC}/platform/web/png_none.cpp
                                ${QV_SRC}/platform/web/checksum_web.cpp)

# The game's command line under node, the files being the machine's own: replays for the tests.
set_target_properties(quelvarion PROPERTIES OUTPUT_NAME quelvarion-node)
target_link_options(quelvarion PRIVATE -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sENVIRONMENT=node)

if(QV_BUILD_TESTS)
  enable_testing()
  add_subdirectory(web/tests)
endif()
