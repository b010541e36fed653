# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zornita developers

# The source tarball: cpack --config CPackSourceConfig.cmake in a configured build directory
# gives zornita-<version>.tar.xz. Included before CPack.

set(CPACK_SOURCE_GENERATOR TXZ)
set(CPACK_SOURCE_PACKAGE_FILE_NAME ${PROJECT_NAME}-${PROJECT_VERSION})

# Build trees, the repository and editor files stay out. The patterns are anchored at the source
# folder, so that a source tree lying below a folder named build is still packed whole.
string(REGEX REPLACE "([][+.*()^$?|\\])" "\\\\\\1" zornita_source_regex "${PROJECT_SOURCE_DIR}")
set(zornita_source_ignored
    "^${zornita_source_regex}/\\.git(/|$)"
    "^${zornita_source_regex}/build(-[^/]*)?/"
    "^${zornita_source_regex}/tools/out/"
    "^${zornita_source_regex}/CMakeUserPresets\\.json$"
    "\\.user$"
)
# CPack writes these values into its configuration file as they stand, where they are read
# again as quoted CMake arguments: backslashes, dollars and quotes need one more escape.
set(CPACK_SOURCE_IGNORE_FILES)
foreach(pattern IN LISTS zornita_source_ignored)
    string(REGEX REPLACE "([\\$\"])" "\\\\\\1" pattern "${pattern}")
    list(APPEND CPACK_SOURCE_IGNORE_FILES "${pattern}")
endforeach()
