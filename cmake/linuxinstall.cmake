# SPDX-FileCopyrightText: 2026 interiortest developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Installing on Linux and other free desktops: both programs, a desktop entry
# for each edition, the .dif file type and the icon in the hicolor theme;
# and a Debian package of it all (cpack -G DEB, scripts/package).
include(GNUInstallDirs)

install(TARGETS interiortest interiortest-en RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# With no default of the user's own, desktops open a type with the first of
# its entries in the order of their names: interiortest.desktop sorts before
# interiortest_en.desktop (an entry named interiortest-en.desktop would sort
# first), so a double-click opens the Chinese edition.
install(FILES
    resources/linux/interiortest.desktop
    resources/linux/interiortest_en.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES resources/linux/interiortest-mime.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME interiortest.xml)

# The icon's sizes are drawn by the program's own picture code.
set(HICOLOR_DIR ${CMAKE_BINARY_DIR}/hicolor)
add_custom_command(OUTPUT ${HICOLOR_DIR}.stamp
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${HICOLOR_DIR}
    COMMAND makeicon --hicolor ${HICOLOR_DIR}
    COMMAND ${CMAKE_COMMAND} -E touch ${HICOLOR_DIR}.stamp
    DEPENDS makeicon
    COMMENT "Drawing the hicolor icons")
add_custom_target(hicolor_icons ALL DEPENDS ${HICOLOR_DIR}.stamp)
install(DIRECTORY ${HICOLOR_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME interiortest)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "interiortest developers <interiortest@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "tests game interiors (.dif files) with one click")
set(CPACK_PACKAGE_DESCRIPTION
    "A one-window tool for people who build interiors for a 3D ball-rolling
game: it copies the chosen .dif file into the game's interiors folder and
starts the game with -test and its name. Opening a .dif file from the file
manager starts the tool with that interior chosen.

Two editions: interiortest (Chinese) and interiortest-en (English).")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Both editions show Chinese (the English one in its log), so a CJK font is
# needed, not just recommended; the found libraries are added to it. The
# English edition's layout is measured for Liberation Sans; the desktop
# database is updated by the maintainer scripts when its tool is there (Qt
# already needs shared-mime-info); a Windows game runs through wine.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei | fonts-noto-cjk")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation, desktop-file-utils")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "wine")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
    ${CMAKE_CURRENT_SOURCE_DIR}/resources/linux/debian/postinst
    ${CMAKE_CURRENT_SOURCE_DIR}/resources/linux/debian/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
