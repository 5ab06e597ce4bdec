# SPDX-License-Identifier: GPL-3.0-or-later
# The program as a desktop application: desktop entry, icons in the hicolor
# theme, AppStream metadata and the manual page go next to the executable, and
# CPack turns the same install rules into a Debian package.
if(NOT UNIX OR APPLE)
  return()
endif()

include(GNUInstallDirs)

# The reverse-DNS application id names the desktop entry and the AppStream
# component; the icon keeps the program's own name.
set(NAMOREX_APP_ID io.github.namorex.Namorex)
set(NAMOREX_ICON_SVG ${PROJECT_SOURCE_DIR}/src/app/icons/namorex.svg)
set(NAMOREX_ICON_SIZES 16 24 32 48 64 128 256)

# Raster icons are rendered from the SVG at build time by a small Qt program,
# so a build machine needs nothing beyond the Qt packages the program uses.
add_executable(namorex_rendericon tools/rendericon.cpp)
target_link_libraries(namorex_rendericon PRIVATE Qt6::Gui Qt6::Svg namorex_warnings)

set(namorex_icon_pngs)
foreach(size IN LISTS NAMOREX_ICON_SIZES)
  set(namorex_icon_dir ${PROJECT_BINARY_DIR}/icons/${size}x${size})
  add_custom_command(OUTPUT ${namorex_icon_dir}/namorex.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${namorex_icon_dir}
    # A sanitizer build must not fail the build on a leak report at exit.
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
            $<TARGET_FILE:namorex_rendericon> ${NAMOREX_ICON_SVG} ${size} ${namorex_icon_dir}/namorex.png
    DEPENDS namorex_rendericon ${NAMOREX_ICON_SVG}
    COMMENT "Rendering the ${size}x${size} program icon"
    VERBATIM)
  list(APPEND namorex_icon_pngs ${namorex_icon_dir}/namorex.png)
  install(FILES ${namorex_icon_dir}/namorex.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(namorex_icons ALL DEPENDS ${namorex_icon_pngs})
install(FILES ${NAMOREX_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

install(FILES data/${NAMOREX_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The project version is kept in one place, project(): the AppStream releases,
# the manual page and the Debian changelog get it at configure time.
configure_file(data/${NAMOREX_APP_ID}.metainfo.xml ${PROJECT_BINARY_DIR}/data/${NAMOREX_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/data/${NAMOREX_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
configure_file(docs/namorex.1 ${PROJECT_BINARY_DIR}/configured/namorex.1 @ONLY)

# Manual pages are installed compressed, as Debian expects; without gzip the
# plain page is installed (man reads both).
find_program(NAMOREX_GZIP gzip)
if(NAMOREX_GZIP)
  set(namorex_man_dir ${PROJECT_BINARY_DIR}/man)
  add_custom_command(OUTPUT ${namorex_man_dir}/namorex.1.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${namorex_man_dir}
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_BINARY_DIR}/configured/namorex.1 ${namorex_man_dir}/namorex.1
    COMMAND ${NAMOREX_GZIP} -9 -n -f ${namorex_man_dir}/namorex.1
    DEPENDS ${PROJECT_BINARY_DIR}/configured/namorex.1
    COMMENT "Compressing the manual page"
    VERBATIM)
  add_custom_target(namorex_manpage ALL DEPENDS ${namorex_man_dir}/namorex.1.gz)
  install(FILES ${namorex_man_dir}/namorex.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
else()
  install(FILES ${PROJECT_BINARY_DIR}/configured/namorex.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

# Debian package: cpack -G DEB in the build directory.
set(NAMOREX_DEB_MAINTAINER "Namorex developers <namorex@users.noreply.github.com>"
    CACHE STRING "Maintainer field of the Debian package")

# The copyright file and the changelog that Debian asks of every package (a
# version without a Debian revision makes a native package: changelog.gz).
set(namorex_doc_dir ${PROJECT_BINARY_DIR}/doc)
configure_file(cmake/debian/copyright ${namorex_doc_dir}/copyright @ONLY)
configure_file(cmake/debian/changelog ${PROJECT_BINARY_DIR}/configured/changelog @ONLY)
install(FILES ${namorex_doc_dir}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
if(NAMOREX_GZIP)
  add_custom_command(OUTPUT ${namorex_doc_dir}/changelog.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_BINARY_DIR}/configured/changelog ${namorex_doc_dir}/changelog
    COMMAND ${NAMOREX_GZIP} -9 -n -f ${namorex_doc_dir}/changelog
    DEPENDS ${PROJECT_BINARY_DIR}/configured/changelog
    COMMENT "Compressing the changelog"
    VERBATIM)
  add_custom_target(namorex_changelog ALL DEPENDS ${namorex_doc_dir}/changelog.gz)
  install(FILES ${namorex_doc_dir}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
else()
  install(FILES ${PROJECT_BINARY_DIR}/configured/changelog DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME namorex)
set(CPACK_PACKAGE_VENDOR Namorex)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "rename many files at once by editing their names as text")
# Lines of the extended description stay within 80 columns, as Debian asks.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Namorex lists the files of one folder and puts their names into a text"
  "editor, one name per line. The names are edited by hand or with batch"
  "actions (replace, insert, delete, change case, number; one level of undo),"
  "or taken from a text file, the clipboard or the first file inside each"
  "listed folder. Rename files gives the file on each line of the listing the"
  "name on the same line of the edited list; nothing is ever overwritten.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${NAMOREX_DEB_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)

# The Qt runtime packages of Debian 12 that the program is built with. They are
# named even where dpkg-shlibdeps (dpkg-dev) also finds them: the linker drops
# libraries the executable does not call directly, and the SVG image and icon
# plugins that draw the window's pictures are loaded at run time, not linked.
# The xcb platform plugin that opens the window comes with libqt6gui6.
# The Template page reads image metadata with exiv2 and audio tags with TagLib.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6core6, libqt6gui6, libqt6widgets6, libqt6svg6, libqscintilla2-qt6-15, libexiv2-27, libtag1v5-vanilla")
# Qt's own texts (the buttons of message boxes, the file dialogs) in the
# user's language, beside the program's translations.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
find_program(NAMOREX_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(NAMOREX_DPKG_SHLIBDEPS)
  # Adds the C and C++ run-time libraries and the lowest versions that fit.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()

include(CPack)

# Tests: the installed tree and the Debian package, checked without a display.
# The package test also needs the run-time plugins the window cannot work
# without: the xcb platform and the SVG image and icon plugins.
set(namorex_runtime_plugins)
foreach(plugin platforms/libqxcb.so imageformats/libqsvg.so iconengines/libqsvgicon.so)
  set(plugin ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_PLUGINS}/${plugin})
  if(EXISTS ${plugin})
    list(APPEND namorex_runtime_plugins ${plugin})
  endif()
endforeach()

add_test(NAME packaging_install
  COMMAND bash ${PROJECT_SOURCE_DIR}/tests/packaging/install.sh
          ${PROJECT_BINARY_DIR} ${PROJECT_VERSION} ${PROJECT_SOURCE_DIR})
add_test(NAME packaging_deb
  COMMAND bash ${PROJECT_SOURCE_DIR}/tests/packaging/deb.sh
          ${PROJECT_BINARY_DIR} ${PROJECT_VERSION} ${namorex_runtime_plugins})
set_tests_properties(packaging_install packaging_deb PROPERTIES
  ENVIRONMENT "LC_ALL=C.UTF-8"
  SKIP_RETURN_CODE 77
  TIMEOUT 300)
