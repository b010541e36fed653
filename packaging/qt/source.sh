# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zornita developers
# What the Windows build of Qt is made from: Debian's qt6-base source of the host Qt's version,
# our patches to it, and the Qt features that the game does not use. Sourced after
# scripts/lib.sh.

# Debian's host Qt supplies moc, rcc and uic; the cross-built Qt must be the same version.
qt_version="$(dpkg-query -W -f='${Version}' qt6-base-dev)"
qt_upstream="${qt_version%%+*}"
qt_patch_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/patches"

# The game uses push buttons, line edits, labels, a combo box, a check box, a table view and
# message boxes. Everything below is left out to save build time and size. `slider` stays:
# without it Qt also drops the scroll bar, the item views and the combo box.
qt_unused_features=(
    -DFEATURE_sql=OFF
    -DFEATURE_network=OFF
    -DFEATURE_dbus=OFF
    -DFEATURE_printsupport=OFF
    -DFEATURE_concurrent=OFF
    -DFEATURE_xml=OFF
    -DFEATURE_zstd=OFF
    -DFEATURE_jpeg=OFF
    -DFEATURE_graphicsview=OFF
    -DFEATURE_mdiarea=OFF
    -DFEATURE_dockwidget=OFF
    -DFEATURE_mainwindow=OFF
    -DFEATURE_toolbar=OFF
    -DFEATURE_menubar=OFF
    -DFEATURE_statusbar=OFF
    -DFEATURE_tabwidget=OFF
    -DFEATURE_calendarwidget=OFF
    -DFEATURE_datetimeedit=OFF
    -DFEATURE_spinbox=OFF
    -DFEATURE_dial=OFF
    -DFEATURE_progressbar=OFF
    -DFEATURE_filedialog=OFF
    -DFEATURE_colordialog=OFF
    -DFEATURE_fontdialog=OFF
    -DFEATURE_wizard=OFF
    -DFEATURE_treeview=OFF
    -DFEATURE_splitter=OFF
)

# Prints the patches, for the cache key.
qt_patches_text() {
    cat "$qt_patch_dir"/*.patch
}

# Applies every patch of a folder to a Qt source tree (messages to standard error: the source
# tree's path is what qt_source prints).
qt_apply_patches() {
    local patch
    for patch in "$1"/*.patch; do
        patch -d "$2" -p1 --forward --quiet <"$patch" >&2
    done
}

# Fetches Debian's qt6-base source into the given folder, applies our patches and prints the
# source folder.
qt_source() {
    local work=$1 src
    # apt-get source needs a deb-src entry: mirror the system's own deb entries.
    if ! grep -rqs '^\(Types:.*\)\?deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/; then
        if [ -f /etc/apt/sources.list.d/debian.sources ]; then
            sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources \
                >/etc/apt/sources.list.d/zornita-deb-src.sources
        else
            sed -n 's/^deb /deb-src /p' /etc/apt/sources.list \
                >/etc/apt/sources.list.d/zornita-deb-src.list
        fi
        apt-get update -qq
    fi
    (cd "$work" && apt-get source -qq qt6-base="$qt_version" >/dev/null)
    src="$(find "$work" -maxdepth 1 -type d -name 'qt6-base-*' | head -n1)"
    qt_apply_patches "$qt_patch_dir" "$src"
    echo "$src"
}
