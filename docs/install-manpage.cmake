# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zornita developers
# Installs the manual page. It names the folder that the How-to-play pages go to, and only the
# install settles the prefix (cpack packages for /usr a build configured for /usr/local), so the
# page is made here, at install time, with CMAKE_INSTALL_PREFIX as the install has it.
# Set before: ZORNITA_MANPAGE (the page's source), ZORNITA_MANPAGE_WORK (a folder of the build),
# ZORNITA_DOCDIR and ZORNITA_MANDIR (as GNUInstallDirs gives them) and ZORNITA_GZIP.
foreach(dir DOCDIR MANDIR)
    if(IS_ABSOLUTE "${ZORNITA_${dir}}")
        set(${dir} "${ZORNITA_${dir}}")
    else()
        set(${dir} "${CMAKE_INSTALL_PREFIX}/${ZORNITA_${dir}}")
    endif()
endforeach()
# A hyphen in a path is a hyphen, not a dash, to man.
string(REPLACE "-" [[\-]] DOCDIR "${DOCDIR}")
set(page "${ZORNITA_MANPAGE_WORK}/zornita.6")
configure_file("${ZORNITA_MANPAGE}" "${page}" @ONLY)
# Debian wants manual pages compressed at the highest level, without a name or a time stamp in
# the header, so that two builds give the same bytes.
execute_process(COMMAND "${ZORNITA_GZIP}" -9nf "${page}" COMMAND_ERROR_IS_FATAL ANY)
file(INSTALL DESTINATION "${MANDIR}/man6" TYPE FILE FILES "${page}.gz")
