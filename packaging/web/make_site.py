#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zornita developers
"""Makes the static folder that serves the game's web page.

    PYTHONPATH=src/window:src/page packaging/web/make_site.py --program zornita \
        --page zornita.html --js zornita.js --wasm zornita.wasm --out build/web/site

The page is the one written from the window resource (src/page/make_page.py); its scripts
(every one it names but the game's) come from src/page, the game's zornita.js and zornita.wasm
from emcc. The page's content security policy, which a <meta> cannot give sw.js, is also
written as the headers for nginx and Apache to send (--headers). The web app's
name is the window's caption in the window resource. Every file gets a gzip copy beside it (made
by `zopfli` where it exists: still gzip, a few per cent smaller) and a brotli copy where the
`brotli` program exists, for servers that send precompressed files. Prints each file's size and
the site's totals, and fails when the site is over its size limit with gzip. The window
resource's reader (src/window) and the page's template filler (src/page) are found through
PYTHONPATH.
"""
import argparse
import gzip
import hashlib
import html
import json
import re
import shutil
import subprocess
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
SOURCE = HERE.parent.parent
ICONS = SOURCE / 'src' / 'app' / 'icons'
PAGE = SOURCE / 'src' / 'page'
# The whole site, with gzip: small enough for a school's slow line.
LIMIT_GZIP_BYTES = 100_000

# Imported from the source tree, which is left as it was.
sys.dont_write_bytecode = True
import pagetemplate  # noqa: E402
import windowresource  # noqa: E402


def window_texts(ui_file):
    """The main window's caption and accessible description."""
    window = windowresource.read(ui_file)
    return window.title, window.accessible_description or ''


def fill(template, values):
    return pagetemplate.fill((HERE / 'site' / template).read_text(encoding='utf-8'), values)


def page_scripts(page, program):
    """The page's own scripts, in its order: each one it names but the game's."""
    names = re.findall(r'<script\b[^>]*\bsrc="([^"]+)"', page)
    return [name for name in names if name != f'{program}.js']


def page_policy(page):
    """The content security policy that the page declares in its <meta>."""
    found = re.search(r'<meta http-equiv="Content-Security-Policy" content="([^"]+)">', page)
    if not found:
        sys.exit('make_site.py: the page declares no content security policy')
    return html.unescape(found.group(1))


def write_headers(folder, policy):
    """The policy as a header, for the site's folder on nginx and on Apache."""
    folder.mkdir(parents=True, exist_ok=True)
    (folder / 'nginx.conf').write_text(
        '# Inside the server or location block of the site\'s folder.\n'
        f'add_header Content-Security-Policy "{policy}" always;\n', encoding='utf-8')
    (folder / 'apache.conf').write_text(
        '# In the site\'s <Directory> or its .htaccess; needs mod_headers.\n'
        f'Header always set Content-Security-Policy "{policy}"\n', encoding='utf-8')


def json_text(text):
    return json.dumps(text, ensure_ascii=False)[1:-1]


def compress(path, brotli, zopfli):
    """Writes the .gz (and .br) copies of a file; returns their sizes (None when not made)."""
    gz = path.with_name(path.name + '.gz')
    if zopfli:
        # Five iterations: more take minutes for the .wasm and save a few hundred bytes.
        gz.write_bytes(subprocess.run([zopfli, '--i5', '-c', str(path)], check=True,
                                      stdout=subprocess.PIPE).stdout)
    else:
        gz.write_bytes(gzip.compress(path.read_bytes(), compresslevel=9, mtime=0))
    br = None
    if brotli:
        br = path.with_name(path.name + '.br')
        subprocess.run([brotli, '--quality=11', '--force', '--output=' + str(br), str(path)],
                       check=True)
    return gz.stat().st_size, br.stat().st_size if br else None


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--program', required=True, help='the program name: NAME.html')
    parser.add_argument('--page', required=True, type=Path,
                        help='the page written from the window resource')
    parser.add_argument('--js', required=True, type=Path, help="emcc's JavaScript output")
    parser.add_argument('--wasm', required=True, type=Path, help="emcc's WebAssembly output")
    parser.add_argument('--ui', type=Path, default=windowresource.RESOURCE,
                        help='the window resource the title comes from')
    parser.add_argument('--out', required=True, type=Path)
    parser.add_argument('--headers', type=Path,
                        help="where to write the page's policy as nginx's and Apache's header")
    parser.add_argument('--plain', action='store_true', help='no compressed copies')
    args = parser.parse_args()

    title, description = window_texts(args.ui)
    program = args.program
    out = args.out
    # Read first: the page may have been written into the folder that is made afresh.
    page = args.page.read_bytes()
    if out.exists():
        shutil.rmtree(out)
    out.mkdir(parents=True)

    (out / f'{program}.html').write_bytes(page)
    page_text = page.decode('utf-8')
    for name in page_scripts(page_text, program):
        shutil.copyfile(PAGE / name, out / name)
    if args.headers:
        write_headers(args.headers, page_policy(page_text))
    shutil.copyfile(args.js, out / f'{program}.js')
    shutil.copyfile(args.wasm, out / f'{program}.wasm')
    shutil.copyfile(ICONS / 'zornita.svg', out / 'icon.svg')
    shutil.copyfile(ICONS / 'hicolor' / 'zornita-32.png', out / 'icon-32.png')
    shutil.copyfile(ICONS / 'hicolor' / 'zornita-256.png', out / 'icon-256.png')
    values = {
        'PROGRAM': program,
        'TITLE': pagetemplate.escape(title),
    }
    (out / 'index.html').write_text(fill('index.html', values), encoding='utf-8')
    (out / f'{program}.webmanifest').write_text(fill('manifest.webmanifest', {
        'PROGRAM': json_text(program),
        'TITLE': json_text(title),
        'DESCRIPTION': json_text(description),
    }), encoding='utf-8')

    # The service worker keeps every file above, and the folder's own address.
    kept = sorted(path.name for path in out.iterdir())
    digest = hashlib.sha256()
    for name in kept:
        digest.update(name.encode() + b'\0' + (out / name).read_bytes())
    (out / 'sw.js').write_text(fill('sw.js', {
        'CACHE_NAME': f'{program}-{digest.hexdigest()[:16]}',
        'FILES': json.dumps(['./'] + kept),
    }), encoding='utf-8')

    if args.plain:
        return
    brotli = shutil.which('brotli')
    zopfli = shutil.which('zopfli')
    totals = {'raw': 0, 'gzip': 0, 'brotli': 0}
    print(f'{"file":28} {"bytes":>10} {"gzip":>10} {"brotli":>10}')
    for path in sorted(out.iterdir()):
        raw = path.stat().st_size
        gz, br = compress(path, brotli, zopfli)
        totals['raw'] += raw
        totals['gzip'] += gz
        totals['brotli'] += br if br is not None else gz
        print(f'{path.name:28} {raw:>10} {gz:>10} {br if br is not None else "-":>10}')
    print(f'{"site":28} {totals["raw"]:>10} {totals["gzip"]:>10} '
          f'{totals["brotli"] if brotli else "-":>10}')
    for kind, size in totals.items():
        if kind != 'brotli' or brotli:
            print(f'site size {kind}: {size / 1e3:.1f} KB')
    if totals['gzip'] > LIMIT_GZIP_BYTES:
        sys.exit(f'make_site.py: the site is {totals["gzip"]} bytes with gzip, over its limit '
                 f'of {LIMIT_GZIP_BYTES}')


if __name__ == '__main__':
    main()
