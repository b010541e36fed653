#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zornita developers
# Makes a throwaway certificate authority and a code-signing certificate issued by it, for CI
# to sign the Windows packages with and to check their signatures against:
#   DIR/ca.pem        the authority's certificate (osslsigncode verify -CAfile DIR/ca.pem)
#   DIR/signing.p12   the signing certificate, its key and the authority's certificate,
#                     with the password in DIR/password
# Usage: throwaway-certificate.sh DIR
set -euo pipefail
dir=$1
mkdir -p "$dir"
cd "$dir"
openssl req -x509 -newkey rsa:3072 -nodes -days 2 -subj "/CN=Zornita CI throwaway CA" \
    -addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign,cRLSign \
    -keyout ca.key -out ca.pem 2>/dev/null
openssl req -newkey rsa:3072 -nodes -subj "/CN=The Zornita developers (CI)" \
    -keyout signing.key -out signing.csr 2>/dev/null
printf '%s\n' basicConstraints=CA:FALSE keyUsage=critical,digitalSignature \
    extendedKeyUsage=codeSigning >signing.ext
openssl x509 -req -in signing.csr -CA ca.pem -CAkey ca.key -CAcreateserial -days 2 \
    -extfile signing.ext -out signing.pem 2>/dev/null
openssl rand -hex 16 >password
openssl pkcs12 -export -inkey signing.key -in signing.pem -certfile ca.pem \
    -passout file:password -out signing.p12
rm -f ca.key ca.srl signing.key signing.csr signing.ext
