# The browser edition, built with em++: the same core, a host for the page, and the page itself.
# The build-time tools (font baker, Shift-JIS table maker, tile packer) and a native headless
# game to check against are built natively in native/ beside it.
#
#   cmake --preset web && cmake --build --preset web && ctest --preset web

include(${CMAKE_CURRENT_LIST_DIR}/native_half.cmake)
qv_native_half()

# JavaScript exceptions: wasm exceptions crash this binaryen's Asyncify pass.
add_compile_options(-fexceptions)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1)
# The linker's JavaScript passes need acorn, which Debian keeps in its own node folder.
set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs")

add_subdirectory(src)
add_dependencies(platform native)
target_sources(platform PRIVATE ${QV_SRC}/page/browser_png.cpp
                                ${QV_SRC}/page/browser_checksum.cpp)
target_sources(page PRIVATE ${QV_SRC}/page/browser_page.cpp)

# The page: the game (quelvarion.js and .wasm, with the tile file and the empty records inside
# to put into the game directory on the first visit), the page's own files and fflate.
set(QV_PAGE_DIR ${CMAKE_BINARY_DIR}/page)
set(QV_PAGE_LIBRARY ${QV_SRC}/page/page_library.js)
set(QV_PAGE_STORAGE ${QV_SRC}/page/page_storage.js)
add_executable(quelvarion-web ${QV_SRC}/page/browser_main.cpp)
qv_forbid_system_calls(quelvarion-web)
target_link_libraries(quelvarion-web PRIVATE screen page headless)
# (SHELL: keeps each option with its file: CMake would merge the repeated option words.)
set(seed_options "SHELL:--embed-file ${QV_NATIVE_DATA}/QVCHR.DAT@/seed/QVCHR.DAT")
foreach(n 1 2 3)
  list(APPEND seed_options
       "SHELL:--embed-file ${CMAKE_SOURCE_DIR}/assets/QVSTA${n}.SAV@/seed/QVSTA${n}.SAV")
endforeach()
target_link_options(quelvarion-web PRIVATE
  -sASYNCIFY "-sASYNCIFY_IMPORTS=[qv_wait,qv_mount,qv_sync]"
  -sMODULARIZE=1 -sEXPORT_NAME=createQuelvarion -sENVIRONMENT=web
  -sEXPORTED_RUNTIME_METHODS=[FS] -lidbfs.js "SHELL:--js-library ${QV_PAGE_LIBRARY}"
  "SHELL:--js-library ${QV_PAGE_STORAGE}"
  ${seed_options})
set_target_properties(quelvarion-web PROPERTIES
  OUTPUT_NAME quelvarion
  RUNTIME_OUTPUT_DIRECTORY ${QV_PAGE_DIR}
  LINK_DEPENDS "${QV_PAGE_LIBRARY};${QV_PAGE_STORAGE};${QV_NATIVE_DATA}/QVCHR.DAT")

set(QV_FFLATE ${CMAKE_SOURCE_DIR}/web/node_modules/fflate/esm/browser.js)
if(NOT EXISTS ${QV_FFLATE})
  message(WARNING "web/node_modules is missing: run `npm ci` in web/ (./dev web does)")
endif()
# The page's footer shows the version: index.html is written with it.
configure_file(${CMAKE_SOURCE_DIR}/web/index.html ${QV_PAGE_DIR}/index.html @ONLY)
set(page_outputs)
foreach(file page.js page.css manifest.webmanifest)
  add_custom_command(OUTPUT ${QV_PAGE_DIR}/${file}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/${file} ${QV_PAGE_DIR}/${file}
    DEPENDS ${CMAKE_SOURCE_DIR}/web/${file})
  list(APPEND page_outputs ${QV_PAGE_DIR}/${file})
endforeach()
add_custom_command(OUTPUT ${QV_PAGE_DIR}/fflate.js
  COMMAND ${CMAKE_COMMAND} -E copy ${QV_FFLATE} ${QV_PAGE_DIR}/fflate.js
  DEPENDS ${QV_FFLATE})
# The page's icons (its favicon and the installed app's), made by the native icon maker.
set(QV_PAGE_ICONS ${QV_PAGE_DIR}/icon-32.png ${QV_PAGE_DIR}/icon-192.png ${QV_PAGE_DIR}/icon-512.png)
add_custom_command(OUTPUT ${QV_PAGE_ICONS}
  COMMAND ${QV_NATIVE_DIR}/tools/icon_maker --page ${CMAKE_SOURCE_DIR}/assets/tiles.txt 8 ${QV_PAGE_DIR}
  DEPENDS native ${CMAKE_SOURCE_DIR}/assets/tiles.txt
  COMMENT "Making the page's icons")
# The service worker last, named by a digest of everything it keeps.
set(QV_PAGE_KEPT index.html page.js page.css manifest.webmanifest fflate.js quelvarion.js
    quelvarion.wasm icon-32.png icon-192.png icon-512.png)
string(REPLACE ";" "," QV_PAGE_KEPT_LIST "${QV_PAGE_KEPT}")
add_custom_command(OUTPUT ${QV_PAGE_DIR}/sw.js
  COMMAND ${CMAKE_COMMAND} -DTEMPLATE=${CMAKE_SOURCE_DIR}/web/sw.js -DOUTPUT=${QV_PAGE_DIR}/sw.js
          -DPAGE_DIR=${QV_PAGE_DIR} -DFILES=${QV_PAGE_KEPT_LIST} -P ${CMAKE_SOURCE_DIR}/cmake/page_version.cmake
  DEPENDS ${page_outputs} ${QV_PAGE_DIR}/fflate.js ${QV_PAGE_ICONS} quelvarion-web
          ${CMAKE_SOURCE_DIR}/web/index.html ${CMAKE_SOURCE_DIR}/web/sw.js
          ${CMAKE_SOURCE_DIR}/cmake/page_version.cmake
  COMMENT "Writing the page's service worker")
add_custom_target(page_files ALL DEPENDS ${page_outputs} ${QV_PAGE_DIR}/fflate.js ${QV_PAGE_ICONS}
                  ${QV_PAGE_DIR}/sw.js quelvarion-web)

# The game's command line under node, the files being the machine's own: replays for the tests.
set_target_properties(quelvarion PROPERTIES OUTPUT_NAME quelvarion-node)
target_link_options(quelvarion PRIVATE -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sENVIRONMENT=node)

if(QV_BUILD_TESTS)
  enable_testing()
  add_subdirectory(web/tests)
endif()
