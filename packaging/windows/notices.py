#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zornita developers
"""Writes the licence files of a Windows package into its folder:

  notices.py --qt PREFIX --attributions DIR --qt-source-version V --source-tarball NAME \\
             --runtime DLL... --output DIR

  THIRD-PARTY-NOTICES.txt  each library shipped in binary form: the files it ships as, its
                           licence, its copyright, and where its source is; for Qt, every
                           third-party code that this Qt build has built in, as its own
                           configuration says (PREFIX/mkspecs: the enabled features)
  licenses/*.txt           the licence texts that those notices name

What Qt has built in is read from qt_attribution.json files of Qt's source (DIR, made by
packaging/qt/attributions.sh). Each attribution found there must be placed in BUILT_IN below
or in NOT_BUILT, so that a newer Qt with a new one stops this script until someone decides."""
import argparse
import glob
import json
import os
import re
import shutil
import subprocess
import sys

QT_FILES = ["Qt6Core.dll", "Qt6Gui.dll", "Qt6Widgets.dll", "platforms/qwindows.dll",
            "styles/qwindowsvistastyle.dll"]

# Attribution id: (the library it is built into, the features of this Qt build that build it
# in: "a & !b"; empty when always).
BUILT_IN = {
    "unicode-character-database": ("Qt6Core.dll", ""),
    "unicode-cldr": ("Qt6Core.dll", ""),
    "siphash": ("Qt6Core.dll", ""),
    "easing": ("Qt6Core.dll", "easingcurve"),
    "zlib": ("Qt6Core.dll", "!system-zlib"),
    "doubleconversion": ("Qt6Core.dll", "doubleconversion & !system-doubleconversion"),
    "pcre2": ("Qt6Core.dll", "regularexpression & !system-pcre2"),
    "pcre2-sljit": ("Qt6Core.dll", "regularexpression & !system-pcre2"),
    "tinycbor": ("Qt6Core.dll", "cborstreamreader"),
    "md4": ("Qt6Core.dll", ""),
    "md5": ("Qt6Core.dll", ""),
    "sha1": ("Qt6Core.dll", ""),
    "sha3_endian": ("Qt6Core.dll", ""),
    "sha3_keccak": ("Qt6Core.dll", ""),
    "rfc6234": ("Qt6Core.dll", ""),
    "blake2": ("Qt6Core.dll", "!system-libb2"),
    "freetype": ("Qt6Gui.dll", "freetype & !system-freetype"),
    "freetype-zlib": ("Qt6Gui.dll", "freetype & !system-freetype"),
    "freetype-bdf": ("Qt6Gui.dll", "freetype & !system-freetype"),
    "freetype-pcf": ("Qt6Gui.dll", "freetype & !system-freetype"),
    "harfbuzz-ng": ("Qt6Gui.dll", "harfbuzz & !system-harfbuzz"),
    "libpng": ("Qt6Gui.dll", "imageformat_png & !system-png"),
    "md4c": ("Qt6Gui.dll", "textmarkdownreader & !system-textmarkdownreader"),
    "grayraster": ("Qt6Gui.dll", ""),
    "smooth-scaling-algorithm": ("Qt6Gui.dll", ""),
    "xserverhelper": ("Qt6Gui.dll", ""),
    "webgradients": ("Qt6Gui.dll", ""),
    "aglfn": ("Qt6Gui.dll", "pdf"),
    "icc-sRGB-color-profile": ("Qt6Gui.dll", "pdf"),
}
# Attributions of code for other systems, of modules and plugins that the game does not ship,
# or of build tools.
NOT_BUILT = {
    "qeventdispatcher_cf", "VulkanMemoryAllocator", "android-native-app-glue", "gradle",
    "libjpeg", "libpsl", "pixman", "wasm-emscripten-qt-tools", "xcb", "forkfd", "dbus",
    "kwin-keystate-tests", "extra-cmake-modules", "ecm", "kwin", "cocoa", "testlib",
    "opengl", "vulkan", "network", "selftests", "catch2", "qtbase-benchmark",
}
# Where an attribution of these folders lives, what it names is never built into what the game
# ships.
NOT_BUILT_FOLDERS = ("cmake/", "tests/", "src/3rdparty/android/",
                     "src/3rdparty/gradle/", "src/3rdparty/wasm/", "src/3rdparty/xcb/",
                     "src/3rdparty/VulkanMemoryAllocator/", "src/3rdparty/libjpeg/",
                     "src/3rdparty/libpsl/", "src/3rdparty/pixman/", "src/3rdparty/forkfd/",
                     "src/dbus/", "src/gui/opengl/", "src/gui/vulkan/", "src/network/",
                     "src/plugins/platforms/cocoa/", "src/testlib/")


def fail(text):
    sys.exit(f"notices: {text}")


def qt_features(prefix):
    """The features that this Qt build has enabled, from its installed qmake files."""
    enabled = set()
    files = glob.glob(os.path.join(prefix, "mkspecs", "qconfig.pri")) + \
        glob.glob(os.path.join(prefix, "mkspecs", "modules", "qt_lib_*.pri"))
    for path in files:
        with open(path, encoding="utf-8") as file:
            for line in file:
                match = re.match(r"\s*QT\.\w+\.enabled_features\s*\+?=(.*)", line)
                if match:
                    enabled.update(match.group(1).split())
    if "freetype" not in enabled and "regularexpression" not in enabled:
        fail(f"no enabled features found in {prefix}/mkspecs")
    return enabled


def holds(condition, enabled):
    for term in filter(None, (t.strip() for t in condition.split("&"))):
        wanted = not term.startswith("!")
        if (term.lstrip("!") in enabled) != wanted:
            return False
    return True


def attributions(folder):
    found = []
    for path in sorted(glob.glob(os.path.join(folder, "**", "qt_attribution.json"),
                                 recursive=True)):
        relative = os.path.relpath(os.path.dirname(path), folder) + "/"
        with open(path, encoding="utf-8") as file:
            entries = json.loads(file.read(), strict=False)
        for entry in entries if isinstance(entries, list) else [entries]:
            found.append((relative, entry))
    return found


def package_of(path):
    """(source package, version) of the Debian package that installed a file."""
    owner = subprocess.run(["dpkg", "-S", os.path.realpath(path)], capture_output=True,
                           text=True, check=True).stdout.split(":")[0]
    source = subprocess.run(["dpkg-query", "-W", "-f=${source:Package} ${source:Version}",
                             owner], capture_output=True, text=True, check=True).stdout
    return owner, source.split()


def wrap(text, indent="  "):
    words, lines, line = text.split(), [], indent
    for word in words:
        if len(line) + len(word) > 92 and line.strip():
            lines.append(line.rstrip())
            line = indent
        line += word + " "
    lines.append(line.rstrip())
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--qt", required=True)
    parser.add_argument("--attributions", required=True)
    parser.add_argument("--qt-source-version", required=True)
    parser.add_argument("--source-tarball", required=True)
    parser.add_argument("--contact", required=True)
    parser.add_argument("--runtime", nargs="+", required=True)
    parser.add_argument("--output", required=True)
    options = parser.parse_args()

    enabled = qt_features(options.qt)
    licenses = os.path.join(options.output, "licenses")
    os.makedirs(licenses, exist_ok=True)
    texts = {}

    def licence_text(name, source):
        if not os.path.isfile(source):
            fail(f"the licence text {source} is missing")
        shutil.copyfile(source, os.path.join(licenses, name))
        texts[name] = source
        return f"licenses/{name}"

    qt_licenses = os.path.join(options.attributions, "LICENSES")
    lgpl = licence_text("LGPL-3.0-only.txt", os.path.join(qt_licenses, "LGPL-3.0-only.txt"))
    gpl = licence_text("GPL-3.0-only.txt", os.path.join(qt_licenses, "GPL-3.0-only.txt"))

    built_in, unplaced = [], []
    for folder, entry in attributions(options.attributions):
        ident = entry.get("Id", "")
        if ident in BUILT_IN:
            library, condition = BUILT_IN[ident]
            if holds(condition, enabled):
                built_in.append((library, folder, entry))
        elif ident not in NOT_BUILT and not folder.startswith(NOT_BUILT_FOLDERS):
            unplaced.append(f"{folder}{ident}")
    if unplaced:
        fail("place these Qt attributions in BUILT_IN or NOT_BUILT: " + ", ".join(unplaced))

    qt_version = options.qt_source_version.split("+")[0]
    out = []
    out.append("Zornita for Windows: licences and third-party notices")
    out.append("=" * 53)
    out.append("")
    out.append(wrap("Zornita is free software: you can redistribute it and/or modify it under "
                    "the terms of the GNU General Public License, version 3 or (at your option) "
                    "any later version; see LICENSE.txt. It comes with NO WARRANTY.", ""))
    out.append("")
    out.append(wrap("Beside zornita.exe this package ships the libraries below in binary form. "
                    "Each section names the files, the licence and where the source is; the "
                    "licence texts are in the folder licenses.", ""))
    out.append("")
    out.append("Source code")
    out.append("-----------")
    out.append(wrap(f"Zornita: the source tarball {options.source_tarball}, which also holds "
                    "the scripts that built this package (packaging/windows) and the patches "
                    "applied to Qt (packaging/qt/patches).", ""))
    out.append(wrap(f"Qt {qt_version} and what is built into it: Debian's source package "
                    f"qt6-base, version {options.qt_source_version} (apt-get source "
                    f"qt6-base={options.qt_source_version}, or "
                    f"https://snapshot.debian.org/package/qt6-base/"
                    f"{options.qt_source_version.replace('+', '%2B')}/), with the patches "
                    "named above.", ""))
    runtime_sources = {}
    for dll in options.runtime:
        owner, (source, version) = package_of(dll)
        runtime_sources.setdefault((source, version, owner), []).append(os.path.basename(dll))
    for (source, version, _), _ in sorted(runtime_sources.items()):
        out.append(wrap(f"MinGW-w64 runtime: Debian's source package {source}, version "
                        f"{version} (apt-get source {source}={version}).", ""))
    out.append(wrap("Written offer: for three years from the day you received this package, "
                    "the Zornita developers will give anyone who asks at "
                    f"{options.contact} the complete corresponding source of every library "
                    "above, on a medium customarily used for software interchange, for no "
                    "more than the cost of making the copy.", ""))
    out.append("")

    out.append(f"Qt {qt_version}")
    out.append("-" * len(f"Qt {qt_version}"))
    out.append("Files: " + " ".join(QT_FILES))
    out.append(f"Licence: LGPL-3.0-only ({lgpl}, which adds to {gpl})")
    out.append("Copyright: (C) The Qt Company Ltd. and other contributors")
    out.append(wrap("You may replace these Qt libraries with your own build of the same Qt "
                    "version: zornita.exe loads them from its own folder.", ""))
    out.append("")
    out.append("Built into these Qt libraries, as this Qt build is configured:")
    for library, folder, entry in sorted(built_in, key=lambda item: (item[0], item[2]["Id"])):
        out.append("")
        version = f" {entry['Version']}" if entry.get("Version") else ""
        out.append(f"* {entry.get('Name', entry['Id'])}{version}, in {library}")
        if entry.get("LicenseId"):
            out.append(f"  Licence: {entry['LicenseId']}")
        if entry.get("Copyright"):
            out.append("  Copyright:")
            out.extend("    " + line.strip() for line in entry["Copyright"].splitlines()
                       if line.strip())
        if entry["Id"] == "freetype":
            out.append("  Portions of this software are copyright (C) 2022 The FreeType Project "
                       "(www.freetype.org). All rights reserved.")
        if entry.get("LicenseFile"):
            source = os.path.normpath(os.path.join(options.attributions, folder,
                                                   entry["LicenseFile"]))
            out.append(f"  Text: {licence_text('qt-' + entry['Id'] + '.txt', source)}")
        elif entry.get("License"):
            out.append(wrap(f"Terms: {entry['License']}"))
        else:
            out.append("  Terms: public domain")
    out.append("")

    for (source, version, owner), dlls in sorted(runtime_sources.items()):
        title = f"MinGW-w64 runtime from {owner}"
        out.append(title)
        out.append("-" * len(title))
        out.append("Files: " + " ".join(sorted(dlls)))
        copyright = f"/usr/share/doc/{owner}/copyright"
        if not os.path.isfile(copyright):
            copyright = f"/usr/share/doc/{source}/copyright"
        if "gcc" in source:
            out.append("Licence: GPL-3.0-or-later WITH GCC-exception-3.1 (the GCC Runtime "
                       f"Library Exception, whose text is in licenses/{source}.txt; {gpl})")
        else:
            out.append(f"Licence: as licenses/{source}.txt says for winpthreads "
                       "(mingw-w64-libraries/winpthreads): MIT (expat) and BSD-3-Clause")
        out.append(f"Copyright and licence texts: {licence_text(source + '.txt', copyright)} "
                   "(Debian's copyright file of the package)")
        out.append(f"Source: Debian's source package {source}, version {version}")
        out.append("")

    with open(os.path.join(options.output, "THIRD-PARTY-NOTICES.txt"), "w",
              encoding="utf-8", newline="\r\n") as file:
        file.write("\n".join(out))


if __name__ == "__main__":
    main()
