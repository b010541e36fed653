#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zornita developers
# Keeps what the notices of a package that ships Qt are made from, once, in a cache outside the
# source tree, and prints that folder on its last line: every qt_attribution.json of Debian's
# qt6-base source of the host Qt's version, the licence and copyright files that they name, and
# Qt's own LICENSES folder, each at its path in the source.
# Environment: ZORNITA_CACHE (default ~/.cache/zornita).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/../../scripts/lib.sh"
. "$here/source.sh"

keep_attributions() {
    local prefix=$1 work=$2 src
    src=$(qt_source "$work")
    (cd "$src" && /usr/bin/python3 - "$prefix" <<'PYTHON'
import json, os, shutil, sys
prefix = sys.argv[1]
def keep(path):
    os.makedirs(os.path.join(prefix, os.path.dirname(path)), exist_ok=True)
    shutil.copyfile(path, os.path.join(prefix, path))
for folder, _, files in os.walk("."):
    if "qt_attribution.json" not in files:
        continue
    path = os.path.normpath(os.path.join(folder, "qt_attribution.json"))
    keep(path)
    with open(path, encoding="utf-8") as file:
        entries = json.loads(file.read(), strict=False)
    for entry in entries if isinstance(entries, list) else [entries]:
        for key in ("LicenseFile", "CopyrightFile"):
            if entry.get(key):
                named = os.path.normpath(os.path.join(folder, entry[key]))
                if os.path.isfile(named):
                    keep(named)
for name in os.listdir("LICENSES"):
    keep(os.path.join("LICENSES", name))
PYTHON
    )
}

{
    echo "$qt_version"
    key_text "$0"
} | cached_build "qt-attributions-$qt_upstream" keep_attributions
