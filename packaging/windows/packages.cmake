# The Windows edition's two packages, made by every build: the zip of the program and its data
# (unpacked anywhere, played from there) and the NSIS installer of the same files.
#   build/windows/quelvarion-VERSION-windows-x64.zip
#   build/windows/quelvarion-VERSION-setup.exe

set(QV_PACKAGE_NAME quelvarion-${PROJECT_VERSION})
set(QV_STAGE_DIR ${CMAKE_BINARY_DIR}/stage/${QV_PACKAGE_NAME})
set(QV_ZIP_FILE ${CMAKE_BINARY_DIR}/${QV_PACKAGE_NAME}-windows-x64.zip)
set(QV_INSTALLER_FILE ${CMAKE_BINARY_DIR}/${QV_PACKAGE_NAME}-setup.exe)
set(here ${CMAKE_CURRENT_LIST_DIR})

# The texts with Windows line ends, so that Notepad of any age shows them.
configure_file(${here}/README.txt.in ${CMAKE_BINARY_DIR}/README.txt @ONLY NEWLINE_STYLE CRLF)
set(staged_texts ${QV_STAGE_DIR}/README.txt ${QV_STAGE_DIR}/PLAYING.txt)
add_custom_command(OUTPUT ${staged_texts}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${QV_STAGE_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_BINARY_DIR}/README.txt ${QV_STAGE_DIR}/README.txt
  COMMAND ${CMAKE_COMMAND} -DFROM=${CMAKE_SOURCE_DIR}/docs/PLAYING.md -DTO=${QV_STAGE_DIR}/PLAYING.txt
          -P ${here}/crlf.cmake
  DEPENDS ${CMAKE_BINARY_DIR}/README.txt ${CMAKE_SOURCE_DIR}/docs/PLAYING.md ${here}/crlf.cmake)

set(staged_game ${QV_STAGE_DIR}/quelvarion.exe ${QV_STAGE_DIR}/QVCHR.DAT)
set(copy_records)
foreach(n 1 2 3)
  list(APPEND staged_game ${QV_STAGE_DIR}/QVSTA${n}.SAV)
  list(APPEND copy_records COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/assets/QVSTA${n}.SAV
                                   ${QV_STAGE_DIR}/QVSTA${n}.SAV)
endforeach()
add_custom_command(OUTPUT ${staged_game}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${QV_STAGE_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:quelvarion> ${QV_STAGE_DIR}/quelvarion.exe
  COMMAND ${CMAKE_COMMAND} -E copy ${QV_NATIVE_DATA}/QVCHR.DAT ${QV_STAGE_DIR}/QVCHR.DAT
  ${copy_records}
  DEPENDS quelvarion native ${QV_NATIVE_DATA}/QVCHR.DAT)

# Every file dated at the release's moment (cmake/release.cmake), so that the same sources make
# the same zip.
set(saved_epoch "$ENV{SOURCE_DATE_EPOCH}")
set(ENV{SOURCE_DATE_EPOCH} ${QV_RELEASE_EPOCH})
string(TIMESTAMP QV_RELEASE_MOMENT "%Y-%m-%d %H:%M:%S UTC" UTC)
set(ENV{SOURCE_DATE_EPOCH} "${saved_epoch}")
add_custom_command(OUTPUT ${QV_ZIP_FILE}
  COMMAND ${CMAKE_COMMAND} -E rm -f ${QV_ZIP_FILE}
  COMMAND ${CMAKE_COMMAND} -E chdir ${CMAKE_BINARY_DIR}/stage
          ${CMAKE_COMMAND} -E tar cf ${QV_ZIP_FILE} --format=zip "--mtime=${QV_RELEASE_MOMENT}"
          ${QV_PACKAGE_NAME}
  DEPENDS ${staged_game} ${staged_texts}
  COMMENT "Packing ${QV_PACKAGE_NAME}-windows-x64.zip")

find_program(QV_MAKENSIS makensis REQUIRED)
configure_file(${here}/installer.nsi.in ${CMAKE_BINARY_DIR}/installer.nsi @ONLY)
add_custom_command(OUTPUT ${QV_INSTALLER_FILE}
  COMMAND ${QV_MAKENSIS} -V2 -INPUTCHARSET UTF8 ${CMAKE_BINARY_DIR}/installer.nsi
  DEPENDS ${staged_game} ${staged_texts} ${CMAKE_BINARY_DIR}/installer.nsi ${QV_ICO_FILE}
  COMMENT "Making ${QV_PACKAGE_NAME}-setup.exe")

add_custom_target(windows_packages ALL DEPENDS ${QV_ZIP_FILE} ${QV_INSTALLER_FILE})
