# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zornita developers
# The Windows packages: a portable zip, and a per-machine installer made with NSIS that
# installs into Program Files with a Start-menu entry and installs and uninstalls silently (/S).
#   cpack --config build/windows/CPackConfig.cmake     (both; -G ZIP or -G NSIS for one)

if(CMAKE_CROSSCOMPILING)
    # No windeployqt on a Linux host, so the deploy step is ours: beside zornita.exe go the Qt
    # DLLs, the platform and style plugins, and the MinGW runtime, found by following the
    # imports and stripped (Debian's libstdc++-6.dll alone carries 20 MB of symbols).
    # Images need no plugin: the window icon is a PNG, which Qt reads itself.
    set(runtime_dirs $<TARGET_FILE_DIR:Qt6::Core>)
    foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
        execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
            OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
        if(NOT found STREQUAL dll)
            get_filename_component(dir ${found} DIRECTORY)
            get_filename_component(dir ${dir} REALPATH)
            list(APPEND runtime_dirs ${dir})
        endif()
    endforeach()
    list(REMOVE_DUPLICATES runtime_dirs)

    install(CODE "
        set(objdump [[${CMAKE_OBJDUMP}]])
        set(strip [[${CMAKE_STRIP}]])
        set(bindir [[${CMAKE_INSTALL_BINDIR}]])
        set(executable [[$<TARGET_FILE:zornita>]])
        set(platform_plugin [[$<TARGET_FILE:Qt6::QWindowsIntegrationPlugin>]])
        set(style_plugin [[$<TARGET_FILE:Qt6::QWindowsVistaStylePlugin>]])
        set(dll_dirs [[${runtime_dirs}]])
        set(links [[${CMAKE_CURRENT_BINARY_DIR}/deploy-dlls]])
        include([[${CMAKE_CURRENT_LIST_DIR}/deploy.cmake]])
    ")
endif()

set(CPACK_GENERATOR NSIS ZIP)
# Everything sits in the package's top folder; /usr is the Debian package's alone.
set(CPACK_PACKAGING_INSTALL_PREFIX "")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Zornita)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Zornita)
set(CPACK_PACKAGE_EXECUTABLES zornita Zornita)

# Debian's nsis builds 32-bit installers by default, and those do not start on a Wine (or a
# Windows) without 32-bit support: build a 64-bit one that installs into the 64-bit Program Files.
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_PACKAGE_NAME Zornita)
set(CPACK_NSIS_DISPLAY_NAME Zornita)
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_INSTALLED_ICON_NAME zornita.exe)
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/src/app/icons/zornita.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/src/app/icons/zornita.ico)
set(CPACK_NSIS_URL_INFO_ABOUT ${PROJECT_HOMEPAGE_URL})
# The uninstaller deletes the game's key only after these commands, and never the vendor's key
# above it: delete both here. CPack writes the value into a CMake file as it stands, hence the
# single quotes and the doubled backslashes.
set(vendor_key "Software\\\\${CPACK_PACKAGE_VENDOR}")
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS
    "DeleteRegKey SHCTX '${vendor_key}\\\\${CPACK_PACKAGE_INSTALL_REGISTRY_KEY}'
    DeleteRegKey /ifempty SHCTX '${vendor_key}'")
