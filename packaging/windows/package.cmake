# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zornita developers
# The Windows packages: a portable zip, and a per-machine installer made with NSIS that
# installs into Program Files with a Start-menu entry and installs and uninstalls silently (/S),
# each with the game's licence, the third-party notices and licences, and the How-to-play pages.
#   cpack --config build/windows/CPackConfig.cmake     (both; -G ZIP or -G NSIS for one)
# The MSI is packed from the zip's folder by msi.py (packaging/windows/build.sh).

if(CMAKE_CROSSCOMPILING)
    # No windeployqt on a Linux host, so the deploy step is ours: beside zornita.exe go the Qt
    # DLLs, the platform and style plugins, and the MinGW runtime, found by following the
    # imports and stripped (Debian's libstdc++-6.dll alone carries 20 MB of symbols).
    # Images need no plugin: the window icon is a PNG, which Qt reads itself.
    set(runtime_dirs $<TARGET_FILE_DIR:Qt6::Core>)
    set(runtime_dlls)
    foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
        execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
            OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
        if(NOT found STREQUAL dll)
            get_filename_component(found ${found} REALPATH)
            get_filename_component(dir ${found} DIRECTORY)
            list(APPEND runtime_dirs ${dir})
            list(APPEND runtime_dlls ${found})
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
        set(sign [[${CMAKE_CURRENT_LIST_DIR}/sign.sh]])
        include([[${CMAKE_CURRENT_LIST_DIR}/deploy.cmake]])
    ")

    # The licences of what the deploy step ships, made from this Qt build's configuration and
    # the attributions of its source (packaging/qt/attributions.sh).
    set(ZORNITA_QT_ATTRIBUTIONS "" CACHE PATH "What packaging/qt/attributions.sh printed")
    if(NOT IS_DIRECTORY "${ZORNITA_QT_ATTRIBUTIONS}/LICENSES")
        message(FATAL_ERROR "ZORNITA_QT_ATTRIBUTIONS names no folder made by packaging/qt/attributions.sh")
    endif()
    execute_process(COMMAND dpkg-query -W -f=\${Version} qt6-base-dev
        OUTPUT_VARIABLE qt_source_version COMMAND_ERROR_IS_FATAL ANY)
    get_filename_component(qt_prefix "${Qt6_DIR}/../../.." ABSOLUTE)
    string(REGEX REPLACE ".*<(.*)>.*" "\\1" contact "${CPACK_PACKAGE_CONTACT}")
    find_package(Python3 REQUIRED COMPONENTS Interpreter)
    install(CODE "
        execute_process(COMMAND [[${Python3_EXECUTABLE}]]
            [[${CMAKE_CURRENT_LIST_DIR}/notices.py]]
            --qt [[${qt_prefix}]]
            --attributions [[${ZORNITA_QT_ATTRIBUTIONS}]]
            --qt-source-version [[${qt_source_version}]]
            --source-tarball [[${CPACK_SOURCE_PACKAGE_FILE_NAME}.tar.xz]]
            --contact [[${contact}]]
            --runtime ${runtime_dlls}
            --output \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\"
            COMMAND_ERROR_IS_FATAL ANY)
    ")
    install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
    install(FILES
        ${PROJECT_SOURCE_DIR}/docs/how-to-play.md
        ${PROJECT_SOURCE_DIR}/docs/how-to-play.ru.md
        ${PROJECT_SOURCE_DIR}/docs/screenshot.png
        DESTINATION docs)
endif()

set(CPACK_GENERATOR NSIS ZIP)
# Everything sits in the package's top folder; /usr is the Debian package's alone.
set(CPACK_PACKAGING_INSTALL_PREFIX "")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Zornita)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Zornita)
set(CPACK_PACKAGE_EXECUTABLES zornita Zornita)

# Debian's nsis builds 32-bit installers by default, and those do not start on a Wine (or a
# Windows) without 32-bit support: build a 64-bit one that installs into the 64-bit Program Files.
# makensis signs the installer and, before it packs it, the uninstaller with sign.sh, which
# does nothing without a certificate.
set(sign_nsis "`'${CMAKE_CURRENT_LIST_DIR}/sign.sh' '%1'`")
set(CPACK_NSIS_DEFINES "Target amd64-unicode
!finalize ${sign_nsis}
!uninstfinalize ${sign_nsis}")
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
