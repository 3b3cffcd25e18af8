# SPDX-FileCopyrightText: 2026 interiortest developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Installing on Linux and other free desktops: both programs, a desktop entry
# for each edition, the .dif file type and the icon in the hicolor theme;
# and a Debian package of it all (cpack -G DEB, scripts/package).
include(GNUInstallDirs)

install(TARGETS interiortest interiortest-en interiortest-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A stripped install (the package's) also drops what Debian's dh_strip
# drops from programs: the compilers' version strings (.comment) and .note.
string(CONFIGURE [[
if(CMAKE_INSTALL_DO_STRIP)
    foreach(program interiortest interiortest-en interiortest-cli)
        execute_process(COMMAND "@CMAKE_STRIP@" --remove-section=.comment --remove-section=.note
            "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/@CMAKE_INSTALL_BINDIR@/${program}"
            COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
endif()
]] strip_more @ONLY)
install(CODE "${strip_more}")

# With no default of the user's own, desktops open a type with the first of
# its entries in the order of their names: interiortest.desktop sorts before
# interiortest_en.desktop (an entry named interiortest-en.desktop would sort
# first), so a double-click opens the Chinese edition.
# The type's second verb, "Test on every save", runs the console program in
# a terminal; its name sorts after the editions' entries.
install(FILES
    resources/linux/interiortest.desktop
    resources/linux/interiortest_en.desktop
    resources/linux/interiortest_watch.desktop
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

# What Debian's policy asks of every package, and what software centres
# read: the licence (a machine-readable copyright file), the changelog and a
# manual page for each program, gzipped without name or time (gzip -n) so
# that two builds give the same bytes, and the AppStream metadata.
find_program(GZIP gzip REQUIRED)
set(DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/${PROJECT_NAME})
install(FILES packaging/debian/copyright DESTINATION ${DOC_DIR})
set(MAN_DIR ${CMAKE_BINARY_DIR}/man)
set(gzipped)
# gzip_file(SOURCE OUTPUT): OUTPUT made from SOURCE at build time.
function(gzip_file source output)
    add_custom_command(OUTPUT ${output}
        COMMAND ${GZIP} -n -9 -c ${source} > ${output}
        DEPENDS ${source} VERBATIM)
    set(gzipped ${gzipped} ${output} PARENT_SCOPE)
endfunction()
gzip_file(${CMAKE_CURRENT_SOURCE_DIR}/packaging/debian/changelog ${MAN_DIR}/changelog.gz)
install(FILES ${MAN_DIR}/changelog.gz DESTINATION ${DOC_DIR})

# One English page for each edition, from one text; the Chinese edition's
# users also have theirs in Chinese.
set(man_edition_interiortest Chinese)
set(man_edition_text_interiortest "This is the Chinese edition, the full one: its window and messages are in Chinese. The English edition is\n.BR interiortest\\-en (1).")
set(man_other_interiortest "interiortest\\-en")
set(man_edition_interiortest-en English)
set(man_edition_text_interiortest-en "This is the English edition: its window and messages are in English (its log also shows Chinese). The Chinese edition is\n.BR interiortest (1).")
set(man_other_interiortest-en interiortest)
foreach(MAN_PROGRAM interiortest interiortest-en)
    string(TOUPPER ${MAN_PROGRAM} MAN_TITLE)
    string(REPLACE "-" "\\-" MAN_PROGRAM_ESCAPED ${MAN_PROGRAM})
    set(MAN_EDITION ${man_edition_${MAN_PROGRAM}})
    set(MAN_EDITION_TEXT "${man_edition_text_${MAN_PROGRAM}}")
    set(MAN_OTHER_ESCAPED ${man_other_${MAN_PROGRAM}})
    configure_file(resources/linux/man/interiortest.1.in ${MAN_DIR}/${MAN_PROGRAM}.1 @ONLY)
    gzip_file(${MAN_DIR}/${MAN_PROGRAM}.1 ${MAN_DIR}/${MAN_PROGRAM}.1.gz)
    install(FILES ${MAN_DIR}/${MAN_PROGRAM}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
# The console program's page, in English.
gzip_file(${CMAKE_CURRENT_SOURCE_DIR}/resources/linux/man/interiortest-cli.1
    ${MAN_DIR}/interiortest-cli.1.gz)
install(FILES ${MAN_DIR}/interiortest-cli.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
file(MAKE_DIRECTORY ${MAN_DIR}/zh_CN)
gzip_file(${CMAKE_CURRENT_SOURCE_DIR}/resources/linux/man/zh_CN/interiortest.1
    ${MAN_DIR}/zh_CN/interiortest.1.gz)
install(FILES ${MAN_DIR}/zh_CN/interiortest.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/zh_CN/man1)
add_custom_target(gzipped_docs ALL DEPENDS ${gzipped})

install(FILES resources/linux/localhost.interiortest.interiortest.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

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

Two editions: interiortest (Chinese) and interiortest-en (English); and
interiortest-cli, which tests an interior from a build script, or again
after each save.")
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
    ${CMAKE_CURRENT_SOURCE_DIR}/packaging/debian/postinst
    ${CMAKE_CURRENT_SOURCE_DIR}/packaging/debian/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
