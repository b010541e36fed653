#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zornita developers
# Signs Windows programs and installers in place with osslsigncode (Authenticode, SHA-256),
# with the certificate that the environment names; does nothing when it names none.
#   ZORNITA_SIGN_PKCS12          the PKCS#12 file of the code-signing certificate and its key
#   ZORNITA_SIGN_PASSWORD        its password
#   ZORNITA_SIGN_TIMESTAMP_URL   optional: an RFC 3161 time-stamping service, so that the
#                                signature outlives the certificate
# Usage: sign.sh FILE...   (.exe or .msi)
set -euo pipefail
[ -n "${ZORNITA_SIGN_PKCS12:-}" ] || exit 0
timestamp=()
[ -z "${ZORNITA_SIGN_TIMESTAMP_URL:-}" ] || timestamp=(-ts "$ZORNITA_SIGN_TIMESTAMP_URL")
for file in "$@"; do
    # The password goes through a pipe, never on a command line that ps shows.
    osslsigncode sign -pkcs12 "$ZORNITA_SIGN_PKCS12" -readpass /dev/stdin -h sha256 \
        -n Zornita -i https://zornita.example.org "${timestamp[@]}" \
        -in "$file" -out "$file.signed" <<<"${ZORNITA_SIGN_PASSWORD:-}" >/dev/null
    mv "$file.signed" "$file"
done
