# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zornita developers
# Install-time part of the Windows deploy step (see package.cmake, which sets the variables):
# copies the DLLs and plugins that zornita.exe loads beside it and strips them. Whatever the
# imports name that is found in none of dll_dirs is left to Windows itself (kernel32, user32...).

# Windows matches DLL names without regard to case, and CMake looks them up in lower case,
# which on a Linux file system misses Qt6Core.dll: look them up through lower-case links.
file(REMOVE_RECURSE "${links}")
file(MAKE_DIRECTORY "${links}")
foreach(dir IN LISTS dll_dirs)
    file(GLOB found "${dir}/*.dll")
    foreach(dll IN LISTS found)
        get_filename_component(name "${dll}" NAME)
        string(TOLOWER "${name}" name)
        if(NOT EXISTS "${links}/${name}")
            file(CREATE_LINK "${dll}" "${links}/${name}" SYMBOLIC)
        endif()
    endforeach()
endforeach()

set(CMAKE_GET_RUNTIME_DEPENDENCIES_PLATFORM windows+pe)
set(CMAKE_GET_RUNTIME_DEPENDENCIES_TOOL objdump)
set(CMAKE_GET_RUNTIME_DEPENDENCIES_COMMAND ${objdump})
file(GET_RUNTIME_DEPENDENCIES
    EXECUTABLES ${executable}
    MODULES ${platform_plugin} ${style_plugin}
    DIRECTORIES "${links}"
    PRE_EXCLUDE_REGEXES "^api-ms-" "^ext-ms-"
    RESOLVED_DEPENDENCIES_VAR linked
    UNRESOLVED_DEPENDENCIES_VAR system_dlls)
set(dlls)
foreach(link IN LISTS linked)
    file(REAL_PATH "${link}" dll)
    list(APPEND dlls "${dll}")
endforeach()
list(JOIN system_dlls " " system_dlls)
message(STATUS "Left to Windows: ${system_dlls}")

function(deploy folder)
    set(destination "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${bindir}/${folder}")
    file(INSTALL ${ARGN} DESTINATION "${destination}")
    foreach(file IN LISTS ARGN)
        get_filename_component(name "${file}" NAME)
        execute_process(COMMAND ${strip} --strip-unneeded "${destination}/${name}"
            COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
endfunction()

deploy(. ${dlls})
deploy(platforms ${platform_plugin})
deploy(styles ${style_plugin})

# Signed here, after the strip, so that the zip, the installer and the MSI carry the same signed
# program; sign.sh does nothing without a certificate.
execute_process(COMMAND "${sign}" "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${bindir}/zornita.exe"
    COMMAND_ERROR_IS_FATAL ANY)
