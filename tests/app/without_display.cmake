# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zornita developers
# Starts the game where Qt cannot open its window: it must end with status 1, not abort, having
# written Qt's own messages and then one line of its own on stderr. Run as:
#   cmake -DGAME=<zornita> -DQT_SAYS=<what Qt's messages hold> -DLINE=<the game's line> \
#       -P without_display.cmake
# with the environment that makes it fail; LINE is what follows "<game's file name>: ".
execute_process(COMMAND "${GAME}"
    RESULT_VARIABLE status
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err
    TIMEOUT 60)

set(problems "")
if(NOT status STREQUAL "1")
    string(APPEND problems "the game ended with \"${status}\", not status 1\n")
endif()
if(NOT out STREQUAL "")
    string(APPEND problems "it wrote to stdout: ${out}\n")
endif()
get_filename_component(name "${GAME}" NAME)
set(line "${name}: ${LINE}\n")
string(FIND "${err}" "${line}" at)
string(LENGTH "${err}" err_length)
string(LENGTH "${line}" line_length)
math(EXPR line_end "${at} + ${line_length}")
if(at EQUAL -1 OR NOT line_end EQUAL err_length)
    string(APPEND problems "its stderr does not end with the line \"${line}\"\n")
else()
    # Qt's messages come first, the cause among them; the game's line comes once, last.
    string(SUBSTRING "${err}" 0 ${at} qt_messages)
    string(FIND "${qt_messages}" "${QT_SAYS}" qt_at)
    if(qt_at EQUAL -1)
        string(APPEND problems "Qt's messages before the game's line lack \"${QT_SAYS}\"\n")
    endif()
    string(FIND "${qt_messages}" "${name}: " again)
    if(NOT again EQUAL -1)
        string(APPEND problems "the game wrote more than its one line\n")
    endif()
endif()
if(problems)
    message(FATAL_ERROR "${problems}its stderr:\n${err}")
endif()
message(STATUS "status 1 and stderr:\n${err}")
