#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zornita developers
"""Builds the Windows Installer package of a deployed Zornita folder with wixl (msitools):

  msi.py DIR VERSION ICON OUTPUT.msi     (DIR holds LICENSE.txt)

Per machine into Program Files\\Zornita, a Start-menu entry with the icon, and an entry in
"Apps & features" with the icon and the version. The UpgradeCode is fixed for good; the
ProductCode and every component's GUID are derived from it, the version and the file's path,
so the same version always builds the same codes and a newer one replaces the older one
(a major upgrade). No custom action. Run with a user interface, it shows the GPL before it
installs (wixl has no dialogs: the three tables of that one page are added with msibuild);
/qn shows nothing."""
import os
import subprocess
import sys
import tempfile
import uuid
from xml.sax.saxutils import quoteattr

# Never change: Windows Installer knows every version of the game by it.
UPGRADE_CODE = uuid.UUID("6b0f3c52-8f0e-4d47-9a2c-5f3e1d7b2a90")
MANUFACTURER = "The Zornita developers"
ABOUT_URL = "https://zornita.example.org"


def guid(*parts):
    return str(uuid.uuid5(UPGRADE_CODE, "/".join(parts))).upper()


def ident(prefix, path):
    return prefix + uuid.uuid5(UPGRADE_CODE, path).hex.upper()


def folder_xml(folder, relative, lines, components, depth):
    """The components of each file in DIR/relative and, nested, of its subfolders."""
    pad = "  " * depth
    entries = sorted(os.scandir(os.path.join(folder, relative)), key=lambda e: e.name)
    for entry in (e for e in entries if e.is_file()):
        path = f"{relative}/{entry.name}" if relative else entry.name
        component = ident("c", path)
        components.append(component)
        source = os.path.relpath(os.path.join(folder, path))
        lines.append(f'{pad}<Component Id="{component}" Guid="{guid("file", path)}" Win64="yes">')
        lines.append(f'{pad}  <File Id="{ident("f", path)}" Name={quoteattr(entry.name)} '
                     f'Source={quoteattr(source)} KeyPath="yes"/>')
        lines.append(f"{pad}</Component>")
    for entry in (e for e in entries if e.is_dir()):
        path = f"{relative}/{entry.name}" if relative else entry.name
        lines.append(f'{pad}<Directory Id="{ident("d", path)}" Name={quoteattr(entry.name)}>')
        folder_xml(folder, path, lines, components, depth + 1)
        lines.append(f"{pad}</Directory>")


def wxs(folder, version, icon):
    lines, components = [], []
    folder_xml(folder, "", lines, components, 5)
    files_xml = "\n".join(lines)
    refs = "\n".join(f'      <ComponentRef Id="{c}"/>' for c in components)
    return f"""<?xml version="1.0" encoding="utf-8"?>
<Wix xmlns="http://schemas.microsoft.com/wix/2006/wi">
  <Product Id="{guid("product", version)}" UpgradeCode="{str(UPGRADE_CODE).upper()}"
           Name="Zornita" Version="{version}" Manufacturer={quoteattr(MANUFACTURER)}
           Language="1033" Codepage="1252">
    <Package InstallerVersion="500" Compressed="yes" InstallScope="perMachine"
             Description="Zornita {version}" Manufacturer={quoteattr(MANUFACTURER)}
             Comments="A drill game for practising divisibility"/>
    <Media Id="1" Cabinet="zornita.cab" EmbedCab="yes"/>
    <MajorUpgrade DowngradeErrorMessage="A newer version of Zornita is already installed."/>
    <Icon Id="zornita.ico" SourceFile={quoteattr(os.path.relpath(icon))}/>
    <Property Id="ARPPRODUCTICON" Value="zornita.ico"/>
    <Property Id="ARPURLINFOABOUT" Value="{ABOUT_URL}"/>
    <Property Id="ARPNOMODIFY" Value="1"/>
    <Property Id="ARPNOREPAIR" Value="1"/>
    <Directory Id="TARGETDIR" Name="SourceDir">
      <Directory Id="ProgramFiles64Folder">
        <Directory Id="INSTALLDIR" Name="Zornita">
{files_xml}
        </Directory>
      </Directory>
      <Directory Id="ProgramMenuFolder">
        <Directory Id="MenuFolder" Name="Zornita">
          <Component Id="StartMenu" Guid="{guid("start menu")}" Win64="yes">
            <Shortcut Id="StartMenuShortcut" Name="Zornita" Target="[INSTALLDIR]zornita.exe"
                      WorkingDirectory="INSTALLDIR" Icon="zornita.ico" IconIndex="0"/>
            <RemoveFolder Id="RemoveMenuFolder" On="uninstall"/>
          </Component>
        </Directory>
      </Directory>
    </Directory>
    <Feature Id="Game" Title="Zornita" Level="1">
{refs}
      <ComponentRef Id="StartMenu"/>
    </Feature>
  </Product>
</Wix>
"""


def idt(name, columns, types, keys, rows):
    """A table in Windows Installer's text archive format, for msibuild -i."""
    lines = ["\t".join(columns), "\t".join(types), "\t".join([name] + columns[:keys])]
    lines += ["\t".join(str(field) for field in row) for row in rows]
    return "\r\n".join(lines) + "\r\n"


def rtf(text):
    """Plain text as RTF for a ScrollableText control: paragraphs kept, lines joined."""
    escaped = text.replace("\\", "\\\\").replace("{", "\\{").replace("}", "\\}")
    paragraphs = [" ".join(p.split()) for p in escaped.split("\n\n")]
    return ("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Tahoma;}}\\fs16 "
            + "\\par\\par ".join(p for p in paragraphs if p) + "}")


def add_licence_page(msi, licence, work):
    """One modal page before the install: the GPL, "Install" and "Cancel"."""
    with open(licence, encoding="utf-8") as file:
        text = rtf(file.read())
    tables = {
        "TextStyle": idt("TextStyle", ["TextStyle", "FaceName", "Size", "Color", "StyleBits"],
                         ["s72", "s32", "i2", "I4", "I2"], 1, [["DefaultFont", "Tahoma", 8, "", ""]]),
        "Dialog": idt("Dialog", ["Dialog", "HCentering", "VCentering", "Width", "Height",
                                 "Attributes", "Title", "Control_First", "Control_Default",
                                 "Control_Cancel"],
                      ["s72", "i2", "i2", "i2", "i2", "I4", "L128", "s50", "S50", "S50"], 1,
                      [["LicenceDlg", 50, 50, 370, 270, 3, "[ProductName] [ProductVersion]",
                        "Licence", "Install", "Cancel"]]),
        "Control": idt("Control", ["Dialog_", "Control", "Type", "X", "Y", "Width", "Height",
                                   "Attributes", "Property", "Text", "Control_Next", "Help"],
                       ["s72", "s50", "s20", "i2", "i2", "i2", "i2", "I4", "S72", "L0", "S50",
                        "L50"], 2,
                       [["LicenceDlg", "Heading", "Text", 15, 10, 340, 20, 3, "",
                         "[ProductName] is free software under the GNU General Public "
                         "License. It comes with no warranty.", "", ""],
                        ["LicenceDlg", "Licence", "ScrollableText", 15, 35, 340, 195, 7, "",
                         text, "Install", ""],
                        ["LicenceDlg", "Install", "PushButton", 220, 243, 66, 17, 3, "",
                         "&Install", "Cancel", ""],
                        ["LicenceDlg", "Cancel", "PushButton", 292, 243, 66, 17, 3, "",
                         "Cancel", "Licence", ""]]),
        "ControlEvent": idt("ControlEvent", ["Dialog_", "Control_", "Event", "Argument",
                                             "Condition", "Ordering"],
                            ["s72", "s50", "s50", "s255", "S255", "I2"], 5,
                            [["LicenceDlg", "Install", "EndDialog", "Return", "1", 1],
                             ["LicenceDlg", "Cancel", "EndDialog", "Exit", "1", 1]]),
    }
    command = ["msibuild", msi]
    for name, content in tables.items():
        path = os.path.join(work, f"{name}.idt")
        with open(path, "w", encoding="cp1252", newline="") as file:
            file.write(content)
        command += ["-i", path]
    command += ["-q", "INSERT INTO `Property` (`Property`, `Value`) "
                      "VALUES ('DefaultUIFont', 'DefaultFont')",
                "-q", "INSERT INTO `InstallUISequence` (`Action`, `Condition`, `Sequence`) "
                      "VALUES ('LicenceDlg', 'NOT Installed', 1250)"]
    subprocess.run(command, check=True)


def main():
    if len(sys.argv) != 5:
        sys.exit("usage: msi.py DIR VERSION ICON OUTPUT.msi")
    folder, version, icon, output = sys.argv[1:]
    folder, icon = os.path.abspath(folder), os.path.abspath(icon)
    with tempfile.TemporaryDirectory() as work:
        source = os.path.join(work, "zornita.wxs")
        with open(source, "w", encoding="utf-8") as out:
            out.write(wxs(folder, version, icon))
        # wixl takes the sources' paths relative to the current folder only.
        subprocess.run(["wixl", "--arch", "x64", "-o", os.path.abspath(output), source],
                       check=True)
        add_licence_page(output, os.path.join(folder, "LICENSE.txt"), work)


if __name__ == "__main__":
    main()
