# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zornita developers
# Starts the game where there is no display: it must say so in one line on stderr and end with
# status 1, not abort. Run as: cmake -DGAME=<zornita> -P without_display.cmake, with DISPLAY and
# WAYLAND_DISPLAY unset and QT_QPA_PLATFORM=xcb.
execute_process(COMMAND "${GAME}"
    RESULT_VARIABLE status
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err
    TIMEOUT 60)

set(expected "there is no display to open the game's window on (DISPLAY is not set, QT_QPA_PLATFORM is xcb); start it from a desktop session, or set DISPLAY to a running X server\n")
set(problems "")
if(NOT status STREQUAL "1")
    string(APPEND problems "the game ended with \"${status}\", not status 1\n")
endif()
if(NOT out STREQUAL "")
    string(APPEND problems "it wrote to stdout: ${out}\n")
endif()
get_filename_component(name "${GAME}" NAME)
if(NOT err STREQUAL "${name}: ${expected}")
    string(APPEND problems "its stderr was not the one line expected:\n${err}\n")
endif()
if(problems)
    message(FATAL_ERROR "${problems}")
endif()
message(STATUS "no display: status 1 and the line \"${err}\"")
