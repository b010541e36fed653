# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zornita developers
# What a program built for a web page links with, beyond what Qt for WebAssembly gives it.
# Included by the top-level CMakeLists.txt when building with Emscripten.

# zornita_web_program(TARGET): the link options of a Qt program in a page.
function(zornita_web_program target)
    # Qt links with exception catching off; the game reports its errors through try/catch, so it
    # turns catching back on. emcc keeps the last setting it is given and Qt's own link options
    # come after a target's, so the setting goes with the libraries, which come after both.
    # -Oz: the optimiser (and wasm-opt) for size, over Qt's -Os.
    target_link_libraries(${target} PRIVATE
        -sDISABLE_EXCEPTION_CATCHING=0
        -Oz
        # Only a browser runs it: no code for Node.js or workers.
        -sENVIRONMENT=web
    )
endfunction()
