# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zornita developers

# Read by cpack once for each generator, with CPACK_GENERATOR naming it, so that what one
# package needs does not leak into the others.
if(CPACK_GENERATOR STREQUAL "DEB")
    set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
    # The build directory's own install, then its Debian-only component.
    list(GET CPACK_INSTALL_CMAKE_PROJECTS 0 zornita_build_dir)
    list(APPEND CPACK_INSTALL_CMAKE_PROJECTS ${zornita_build_dir} zornita debian /)
endif()
