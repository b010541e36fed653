# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zornita developers
# shellcheck shell=bash
# The Wine prefix that the Windows build's tests and checks run in, made the same way whoever
# needs it first: wine.sh (ctest's emulator), packaging/windows/build.sh or an acceptance check.
# Source it from a bash script, then:
#   wine_environment          exports WINEDEBUG and WINEDLLOVERRIDES unless they are set
#   wine_dll_folders DIRS     the folders of a cross-built program's DLLs
#   wine_binds FOLDER...      the host folders that a Wine in the chroot must see
#   wine_prefix SECONDS|forever
#                             makes the prefix in $WINEPREFIX when it is missing (or an empty
#                             folder) and leaves an existing one as it is; then, unless a
#                             wineserver already runs for it, starts one with Wine's services,
#                             writing nowhere, that stays SECONDS after its last program ends
#                             (forever: until `wineserver -k`)
# It calls `wine` and `wineserver` from PATH, so it serves any Wine that a caller puts there.
# Two callers at once (ctest -j2) take turns on the lock $WINEPREFIX.lock: one makes, the other
# finds it made.

wine_environment() {
    export WINEDEBUG="${WINEDEBUG:--all}"
    # No dialogs offering to install Mono or Gecko while a prefix is made or updated. No menu
    # builder: on every shortcut that an installer creates, Wine starts winemenubuilder, which
    # writes Linux menu entries and icons into the host's home (left there after the uninstall)
    # and competes with the game that a check starts at once; Windows has nothing like it.
    export WINEDLLOVERRIDES="${WINEDLLOVERRIDES-mscoree,mshtml=;winemenubuilder.exe=d}"
}

# The folders of the DLLs that a cross-built program loads, one a line: those given, separated by
# ';' (Qt's bin), and the MinGW runtime's.
wine_dll_folders() {
    local dir dll found given
    IFS=';' read -ra given <<<"$1"
    for dir in "${given[@]}"; do
        [ -z "$dir" ] || echo "$dir"
    done
    for dll in libstdc++-6.dll libwinpthread-1.dll; do
        found=$(x86_64-w64-mingw32-g++-posix -print-file-name="$dll")
        [ "$found" = "$dll" ] || realpath "$(dirname "$found")"
    done
}

# For a Wine in a chroot (wine10-bin): exports in ZORNITA_WINE10_BINDS the host folders that such
# a program reads, the fonts of WINEQT_QPA_FONTDIR and each DLL folder's parent (Qt finds its
# plugins beside its bin). Wine 10's server keeps the folders of the call that starts it, and one
# without them fails every later program (status 53): name them before a server starts.
wine_binds() {
    local binds dir
    export WINEQT_QPA_FONTDIR="${WINEQT_QPA_FONTDIR:-Z:/usr/share/fonts/truetype/dejavu}"
    binds=${WINEQT_QPA_FONTDIR#Z:}
    for dir in "$@"; do
        binds+=":$(dirname "$dir")"
    done
    export ZORNITA_WINE10_BINDS="$binds${ZORNITA_WINE10_BINDS:+:$ZORNITA_WINE10_BINDS}"
}

_wine_reg() { timeout 60 wine reg add "$@" /f >/dev/null 2>&1 </dev/null; }

# Starts the prefix's wineserver unless one runs. The first program's wineserver keeps the
# program's standard error open, and ctest would wait on it until the server ends; so it is
# started here, writing nowhere, and Wine's services with it, by a program writing nowhere.
_wine_warm() {
    local persist=-p
    [ "$1" = forever ] || persist=-p$1
    wineserver "$persist" >/dev/null 2>&1 </dev/null || return 0 # one runs already
    # Wine makes a new prefix itself at the first program's start, and waits for it. No `wineboot
    # --init` besides: in a new prefix that starts a second service manager beside Wine's own,
    # and with two, a service started on demand never reports as started. The game's first COM
    # call asks for the RPC service, waits out Wine's 10-s service limit, fails, and the window
    # shows 10 to 20 s late.
    timeout 300 wine cmd /c exit >/dev/null 2>&1 </dev/null
}

# Makes a prefix in $WINEPREFIX, which does not exist. Called where a failure would not end the
# script (set -e is off in an && list), so each step says so itself.
_wine_make_prefix() {
    mkdir -p "$WINEPREFIX" && _wine_warm forever || return 1
    _wine_reg 'HKCU\Software\Wine' /v Version /d win10 || return 1
    # No window manager runs on a private display, so Wine frames, maximises and minimises the
    # windows itself, as Windows does.
    _wine_reg 'HKCU\Software\Wine\X11 Driver' /v Managed /d N || return 1
    # Debian's Wine does not find the fonts of fonts-wine: give the prefix Tahoma, the window's
    # font, and Marlett, which draws the caption buttons, where Windows keeps them.
    local font name
    for font in tahoma.ttf:Tahoma "tahomabd.ttf:Tahoma Bold" marlett.ttf:Marlett; do
        name=${font#*:}
        font=${font%%:*}
        cp "/usr/share/wine/fonts/$font" "$WINEPREFIX/drive_c/windows/Fonts/" || return 1
        _wine_reg 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\Fonts' \
            /v "$name (TrueType)" /d "$font" || return 1
    done
    # The Russian regional settings' decimal comma, against the game's own resource text "0,4".
    _wine_reg 'HKCU\Control Panel\International' /v sDecimal /d , || return 1
    # The registry reaches its files when the server ends.
    wineserver -k && wineserver -w
}

wine_prefix() {
    local persist=$1 prefix=${WINEPREFIX:?wine_prefix: WINEPREFIX is not set} lock status=0
    wine_environment
    mkdir -p "$(dirname "$prefix")"
    exec {lock}>"$prefix.lock"
    flock "$lock"
    if ! [ -d "$prefix" ] || rmdir "$prefix" 2>/dev/null; then
        # Made beside and moved into place when complete, so that a make that was cut short is
        # never taken for a prefix.
        echo "wine_prefix: making the Wine prefix $prefix" >&2
        rm -rf "$prefix.new"
        (export WINEPREFIX=$prefix.new && _wine_make_prefix) {lock}>&- \
            && mv "$prefix.new" "$prefix" || status=$?
    fi
    # Wine's processes would inherit the lock, and hold it for as long as they live.
    [ "$status" -ne 0 ] || _wine_warm "$persist" {lock}>&- || status=$?
    exec {lock}>&-
    return "$status"
}
