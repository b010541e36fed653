# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zornita developers

# The Debian package: tests/acceptance/debian/check-deb.sh builds it with Debian's hardening flags, or
# cpack -G DEB in a configured build directory. Included before CPack.

set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# CPack puts the summary in front as the first line; an empty line separates paragraphs.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION [[
Zornita is a desktop drill game for pupils learning divisibility. Four big
buttons show numbers, and a factor stands beside them. A right pick of a
multiple earns money and divides the number by the factor; a wrong pick
costs as much and deals four new numbers. The player may also claim that
the board holds no multiples, or be paid for the prime numbers on it.

The player chooses how large the numbers may be, picks the factor from 2 to
20 or 25, buys hints that state the divisibility rules for 2, 3, 4, 5, 9, 10
and 25, and may play against a money countdown. The captions are English;
the hints and most tool tips are Russian. How-to-play pages in English and
in Russian cover the controls, the money and the keyboard, with a part for
teachers.

The game stores nothing, asks for no account and uses no network.]])

# The copyright file, the Debian changelog and lintian's overrides belong in the Debian package
# alone, so they form a component of their own that only the DEB generator installs
# (packaging/cpack-generators.cmake).
if(UNIX AND NOT APPLE)
    find_program(GZIP_EXECUTABLE gzip REQUIRED)
    set(debian_changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian)
    add_custom_command(OUTPUT ${debian_changelog}.gz
        COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_LIST_DIR}/changelog
            ${debian_changelog}
        COMMAND ${GZIP_EXECUTABLE} -9nf ${debian_changelog}
        DEPENDS ${CMAKE_CURRENT_LIST_DIR}/changelog
        VERBATIM)
    add_custom_target(debian_changelog ALL DEPENDS ${debian_changelog}.gz)
    install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright ${debian_changelog}.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR}
        COMPONENT debian
        EXCLUDE_FROM_ALL)
    install(FILES ${CMAKE_CURRENT_LIST_DIR}/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME zornita
        COMPONENT debian
        EXCLUDE_FROM_ALL)
endif()
