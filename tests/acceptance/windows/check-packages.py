#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zornita developers
"""Checks the licences that each Windows package carries, from the list of its files:

  check-packages.py ZIP INSTALLER.exe PACKAGE.msi

Each package holds LICENSE.txt, THIRD-PARTY-NOTICES.txt and the How-to-play pages; every DLL
that it ships is named on a "Files:" line of its notices, and every file that a "Files:" line
names is shipped; every licence text that the notices point to (licenses/...) is shipped and
not empty. The NSIS installer is listed with 7-Zip, the MSI with msiextract. The MSI's tables
say what Windows Installer does with it (check_msi_tables)."""
import os
import re
import subprocess
import sys
import tempfile
import zipfile

REQUIRED = ["zornita.exe", "LICENSE.txt", "THIRD-PARTY-NOTICES.txt", "docs/how-to-play.md",
            "docs/how-to-play.ru.md"]


def zip_files(path, into):
    with zipfile.ZipFile(path) as archive:
        archive.extractall(into)
    top = [name for name in os.listdir(into)]
    return os.path.join(into, top[0]) if len(top) == 1 else into


def nsis_files(path, into):
    subprocess.run(["7z", "x", "-y", f"-o{into}", path], check=True, stdout=subprocess.DEVNULL)
    # 7-Zip shows the installer's own uninstaller data as a file of its own.
    for name in os.listdir(into):
        if name.startswith(("$", "[NSIS]")):
            subprocess.run(["rm", "-rf", os.path.join(into, name)], check=True)
    return into


def msi_files(path, into):
    # msiextract writes the icon streams into the current folder, whatever -C says.
    subprocess.run(["msiextract", "-C", into, os.path.abspath(path)], check=True, cwd=into,
                   stdout=subprocess.DEVNULL)
    found = [parent for parent, _, files in os.walk(into) if "zornita.exe" in files]
    if len(found) != 1:
        raise Failure(f"{path}: zornita.exe found {len(found)} times")
    return found[0]


class Failure(Exception):
    pass


def listing(top):
    files = set()
    for parent, _, names in os.walk(top):
        for name in names:
            files.add(os.path.relpath(os.path.join(parent, name), top).replace(os.sep, "/"))
    return files


def check(name, top):
    files = listing(top)
    problems = [f"lacks {required}" for required in REQUIRED if required not in files]
    notices_path = os.path.join(top, "THIRD-PARTY-NOTICES.txt")
    if os.path.exists(notices_path):
        with open(notices_path, encoding="utf-8") as file:
            notices = file.read()
        named = set()
        for line in re.findall(r"^Files: (.*)$", notices, re.M):
            named.update(line.split())
        dlls = {f for f in files if f.lower().endswith(".dll")}
        problems += [f"ships {dll} without a notice" for dll in sorted(dlls - named)]
        problems += [f"has a notice for {f}, which it does not ship"
                     for f in sorted(named - files)]
        texts = set(re.findall(r"\blicenses/[\w.+-]*\w", notices))
        if not texts:
            problems.append("its notices point to no licence text")
        for text in sorted(texts):
            if text not in files:
                problems.append(f"lacks the licence text {text}")
            elif os.path.getsize(os.path.join(top, text)) == 0:
                problems.append(f"has an empty {text}")
        print(f"check-packages: {name}: {len(files)} files, {len(dlls)} DLLs, "
              f"{len(texts)} licence texts")
    for problem in problems:
        print(f"check-packages: {name} {problem}", file=sys.stderr)
    return not problems


def msi_table(path, table):
    """The rows of an MSI's table, as dictionaries by column name."""
    # A table with binary columns, such as Icon, is exported with its streams as files into
    # the current folder.
    with tempfile.TemporaryDirectory() as scratch:
        text = subprocess.run(["msiinfo", "export", os.path.abspath(path), table],
                              capture_output=True, text=True, check=True, cwd=scratch).stdout
    lines = text.replace("\r", "").split("\n")
    columns = lines[0].split("\t")
    return [dict(zip(columns, line.split("\t"))) for line in lines[3:] if line]


def check_msi_tables(path):
    """What Windows Installer, Group Policy and Intune read from the tables: the identity, per
    machine, the upgrade of older versions, the shortcut and the icon, and no custom action."""
    properties = {row["Property"]: row["Value"] for row in msi_table(path, "Property")}
    problems = [f"has no {name} property" for name in
                ("ProductCode", "ProductVersion", "UpgradeCode", "Manufacturer")
                if not properties.get(name)]
    if properties.get("ALLUSERS") != "1":
        problems.append("does not install per machine (ALLUSERS=1)")
    upgrades = msi_table(path, "Upgrade")
    if not any(row["UpgradeCode"] == properties.get("UpgradeCode") and not row["VersionMin"]
               and row["VersionMax"] == properties.get("ProductVersion") for row in upgrades):
        problems.append("replaces no older version of its UpgradeCode")
    if "RemoveExistingProducts" not in {row["Action"] for row in
                                        msi_table(path, "InstallExecuteSequence")}:
        problems.append("never removes the older version")
    if msi_table(path, "CustomAction"):
        problems.append("has custom actions")
    directories = {row["Directory"]: row["Directory_Parent"]
                   for row in msi_table(path, "Directory")}
    icon = properties.get("ARPPRODUCTICON")
    if not icon or icon not in {row["Name"] for row in msi_table(path, "Icon")}:
        problems.append("has no icon for Apps & features (ARPPRODUCTICON)")
    if not any(row["Target"] == "[INSTALLDIR]zornita.exe" and row["Icon_"] == icon
               and directories.get(row["Directory_"]) == "ProgramMenuFolder"
               for row in msi_table(path, "Shortcut")):
        problems.append("has no Start-menu shortcut to zornita.exe with the icon")
    if directories.get("INSTALLDIR") != "ProgramFiles64Folder":
        problems.append("does not install into Program Files")
    name = os.path.basename(path)
    for problem in problems:
        print(f"check-packages: {name} {problem}", file=sys.stderr)
    if not problems:
        print(f"check-packages: {name}: ProductCode {properties['ProductCode']}, version "
              f"{properties['ProductVersion']}, UpgradeCode {properties['UpgradeCode']}, per "
              "machine, major upgrade, shortcut and icon, no custom action")
    return not problems


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: check-packages.py ZIP INSTALLER.exe PACKAGE.msi")
    ok = True
    for path, unpack in zip(sys.argv[1:], (zip_files, nsis_files, msi_files)):
        with tempfile.TemporaryDirectory() as into:
            try:
                ok = check(os.path.basename(path), unpack(path, into)) and ok
            except Failure as failure:
                print(f"check-packages: {failure}", file=sys.stderr)
                ok = False
    ok = check_msi_tables(sys.argv[3]) and ok
    if not ok:
        sys.exit(1)
    print("check-packages: every package carries its licences and a notice for each DLL")


if __name__ == "__main__":
    main()
