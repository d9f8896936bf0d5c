#!/usr/bin/env bash
# Signs Windows program files in place with Authenticode (SHA-256) when a
# certificate is given; without one it changes nothing.
#   RZY_SIGN_PKCS12         the certificate and its key, a PKCS#12 (.p12/.pfx) file
#   RZY_SIGN_PASSWORD_FILE  a file holding that file's password
#   RZY_SIGN_TIMESTAMP_URL  an RFC 3161 timestamp server (optional; none is asked otherwise)
#   scripts/sign-windows.sh [--name NAME] FILE...   (NAME: what Windows shows as the program's name)
set -euo pipefail
name=()
if [ "${1:-}" = --name ]; then
  name=(-n "$2")
  shift 2
fi
if [ -z "${RZY_SIGN_PKCS12:-}" ]; then
  echo "not signed (no RZY_SIGN_PKCS12)"
  exit 0
fi
[ -r "$RZY_SIGN_PKCS12" ] || { echo "cannot read the certificate $RZY_SIGN_PKCS12"; exit 1; }
[ -r "${RZY_SIGN_PASSWORD_FILE:-}" ] || { echo "RZY_SIGN_PASSWORD_FILE must name the certificate's password file"; exit 1; }
command -v osslsigncode >/dev/null || { echo "missing osslsigncode (scripts/deps.sh windows installs it)"; exit 1; }
timestamp=()
[ -n "${RZY_SIGN_TIMESTAMP_URL:-}" ] && timestamp=(-ts "$RZY_SIGN_TIMESTAMP_URL")
for file in "$@"; do
  osslsigncode sign -pkcs12 "$RZY_SIGN_PKCS12" -readpass "$RZY_SIGN_PASSWORD_FILE" -h sha256 \
    "${name[@]}" "${timestamp[@]}" -in "$file" -out "$file.signed" >/dev/null
  mv "$file.signed" "$file"
  echo "signed $file"
done
