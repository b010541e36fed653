# Install-time part of the Windows deploy step (see package.cmake, which sets the variables):
# copies the DLLs and plugins that zornita.exe loads beside it and strips them. Whatever the
# imports name that is found in none of dll_dirs is left to Windows itself (kernel32, user32...).

set(CMAKE_GET_RUNTIME_DEPENDENCIES_PLATFORM windows+pe)
set(CMAKE_GET_RUNTIME_DEPENDENCIES_TOOL objdump)
set(CMAKE_GET_RUNTIME_DEPENDENCIES_COMMAND ${objdump})
file(GET_RUNTIME_DEPENDENCIES
    EXECUTABLES ${executable}
    MODULES ${platform_plugin} ${style_plugin}
    DIRECTORIES ${dll_dirs}
    PRE_EXCLUDE_REGEXES "^api-ms-" "^ext-ms-"
    RESOLVED_DEPENDENCIES_VAR dlls
    UNRESOLVED_DEPENDENCIES_VAR system_dlls)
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
