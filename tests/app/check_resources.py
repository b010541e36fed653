#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zornita developers
"""Checks what a Windows build of the game carries besides its code, read from the .exe itself:
a GUI program; one manifest, as resource 1 of type RT_MANIFEST, that asks for the common
controls 6.0.0.0 and the asInvoker level and declares nothing else; the MAINICON icon, one
32 x 32 image at 32 bits whose pixels are each fully opaque or fully transparent; and no
version information. Usage: check_resources.py zornita.exe"""
import struct
import sys
import xml.etree.ElementTree as ET

RT_ICON, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 14, 16, 24
GUI_SUBSYSTEM = 2
ASM_V1 = "{urn:schemas-microsoft-com:asm.v1}"
ASM_V3 = "{urn:schemas-microsoft-com:asm.v3}"

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
    return condition


def read_pe(data):
    """Returns the subsystem and every resource as {(type, name, language): bytes}; a type or
    name is an int for a numeric id and a str for a named one."""
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    if data[pe:pe + 4] != b"PE\0\0":
        sys.exit("check_resources: not a PE file")
    sections, optional_size = struct.unpack_from("<H12xH", data, pe + 6)
    optional = pe + 24
    magic, = struct.unpack_from("<H", data, optional)
    subsystem, = struct.unpack_from("<H", data, optional + 68)
    directories = optional + (112 if magic == 0x20B else 96)
    resource_rva, _ = struct.unpack_from("<II", data, directories + 2 * 8)

    table = optional + optional_size
    spans = [struct.unpack_from("<8xIIII", data, table + 40 * i) for i in range(sections)]

    def offset(rva):
        for size, address, raw_size, raw in spans:
            if address <= rva < address + max(size, raw_size):
                return raw + rva - address
        raise ValueError(f"RVA {rva:#x} lies in no section")

    if resource_rva == 0:
        return subsystem, {}
    base = offset(resource_rva)

    def name_at(field):
        if field & 0x80000000:
            at = base + (field & 0x7FFFFFFF)
            length, = struct.unpack_from("<H", data, at)
            return data[at + 2:at + 2 + 2 * length].decode("utf-16-le")
        return field

    def walk(at, path):
        named, ids = struct.unpack_from("<12xHH", data, base + at)
        for i in range(named + ids):
            field, target = struct.unpack_from("<II", data, base + at + 16 + 8 * i)
            key = path + (name_at(field),)
            if target & 0x80000000:
                yield from walk(target & 0x7FFFFFFF, key)
            else:
                rva, size = struct.unpack_from("<II", data, base + target)
                yield key, data[offset(rva):offset(rva) + size]

    return subsystem, dict(walk(0, ()))


def of_type(resources, kind):
    return {key[1:]: value for key, value in resources.items() if key[0] == kind}


def check_manifest(resources):
    manifests = of_type(resources, RT_MANIFEST)
    if not check(len(manifests) == 1, f"one manifest expected, found {sorted(manifests)}"):
        return
    (name, _), text = next(iter(manifests.items()))
    check(name == 1, f"the manifest is resource {name!r}, not 1 (the one Windows reads)")
    root = ET.fromstring(text)
    check(root.tag == ASM_V1 + "assembly" and root.get("manifestVersion") == "1.0",
          "the manifest is no assembly of manifest version 1.0")
    identity = root.find(ASM_V1 + "assemblyIdentity")
    check(identity is not None and identity.get("type") == "win32"
          and identity.get("processorArchitecture") == "*",
          "the assembly identity is not of type win32 for every processor")
    wanted = {"type": "win32", "name": "Microsoft.Windows.Common-Controls", "version": "6.0.0.0",
              "publicKeyToken": "6595b64144ccf1df", "language": "*",
              "processorArchitecture": "*"}
    dependencies = [d.attrib for d in root.iter(ASM_V1 + "assemblyIdentity")
                    if d is not identity]
    check(dependencies == [wanted], f"dependencies {dependencies}, expected the common controls 6")
    levels = [(e.get("level"), e.get("uiAccess"))
              for e in root.iter(ASM_V3 + "requestedExecutionLevel")]
    check(levels == [("asInvoker", "false")], f"execution levels {levels}, expected asInvoker")
    declared = {e.tag.split("}")[-1] for e in root.iter()}
    for absent in ("dpiAware", "dpiAwareness", "supportedOS", "compatibility"):
        check(absent not in declared, f"the manifest declares {absent}")


def check_icon(resources):
    groups = of_type(resources, RT_GROUP_ICON)
    group = [value for (name, _), value in groups.items() if name == "MAINICON"]
    if not check(len(group) == 1, f"no icon group MAINICON among {sorted(groups)}"):
        return
    reserved, kind, count = struct.unpack_from("<HHH", group[0], 0)
    if not check(kind == 1 and count == 1, f"MAINICON holds {count} images, expected one"):
        return
    width, height, _, _, _, bits, size, image_id = struct.unpack_from("<BBBBHHIH", group[0], 6)
    check((width, height, bits) == (32, 32, 32),
          f"MAINICON is {width} x {height} at {bits} bits, expected 32 x 32 at 32")
    images = [value for (name, _), value in of_type(resources, RT_ICON).items() if name == image_id]
    if not check(len(images) == 1, f"MAINICON's image {image_id} is missing"):
        return
    image = images[0]
    header, bmp_width, bmp_height, _, bmp_bits, compression = struct.unpack_from("<IiiHHI", image)
    if not check(header == 40 and compression == 0 and bmp_bits == 32
                 and (bmp_width, bmp_height) == (32, 64),
                 "MAINICON's image is no uncompressed 32 x 32 bitmap at 32 bits"):
        return
    alphas = image[40 + 3:40 + 32 * 32 * 4:4]
    check(len(alphas) == 32 * 32, "MAINICON's image is cut short")
    partial = sorted({a for a in alphas if a not in (0, 255)})
    check(not partial, f"MAINICON has partly transparent pixels (alpha {partial[:5]}...)")
    check(255 in alphas, "MAINICON is fully transparent")


def main():
    with open(sys.argv[1], "rb") as exe:
        data = exe.read()
    subsystem, resources = read_pe(data)
    check(subsystem == GUI_SUBSYSTEM, f"subsystem {subsystem}, expected a GUI program (2)")
    check_manifest(resources)
    check_icon(resources)
    check(not of_type(resources, RT_VERSION), "the program carries version information")
    for failure in failures:
        print(f"check_resources: {failure}", file=sys.stderr)
    if failures:
        sys.exit(1)
    print(f"{sys.argv[1]}: GUI program, manifest, MAINICON and no version information as expected")


if __name__ == "__main__":
    main()
