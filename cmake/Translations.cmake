# SPDX-License-Identifier: GPL-3.0-or-later
# The window's translations: translations/namorex_<language>.ts, compiled by
# lrelease into share/namorex/translations of the build tree and of the
# installation, where the program looks for them beside its bin folder.
#
# After texts change in the sources:
#   cmake --build build --target namorex_lupdate
# brings every .ts file up to date (new texts come in unfinished, texts gone
# from the sources leave); tst_translations then lists what is untranslated.
find_package(Qt6 REQUIRED COMPONENTS LinguistTools)
include(GNUInstallDirs)

file(GLOB NAMOREX_TS_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/translations/namorex_*.ts)
set(NAMOREX_QM_DIR ${PROJECT_BINARY_DIR}/share/namorex/translations CACHE INTERNAL
    "Where the compiled translations of the build tree go")
set_source_files_properties(${NAMOREX_TS_FILES} PROPERTIES OUTPUT_LOCATION ${NAMOREX_QM_DIR})

# Every text the user sees is in these files.
file(GLOB_RECURSE NAMOREX_TRANSLATED_SOURCES CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/src/*.cpp ${PROJECT_SOURCE_DIR}/src/*.h ${PROJECT_SOURCE_DIR}/src/*.ui)

qt_add_lupdate(namorex TS_FILES ${NAMOREX_TS_FILES} SOURCES ${NAMOREX_TRANSLATED_SOURCES}
               OPTIONS -no-obsolete -locations none)
qt_add_lrelease(namorex TS_FILES ${NAMOREX_TS_FILES} QM_FILES_OUTPUT_VARIABLE NAMOREX_QM_FILES)
install(FILES ${NAMOREX_QM_FILES} DESTINATION ${CMAKE_INSTALL_DATADIR}/namorex/translations)
