#!/usr/bin/env bash
# scripts/sign-windows.sh, as scripts/windows.sh runs it: with a throwaway
# self-signed certificate made here, the program and the installer carry a
# SHA-256 Authenticode signature that osslsigncode verifies against that
# certificate (without it, only the root is unknown); with no certificate,
# the files stay as they are.
#   signing_test.sh PROGRAM INSTALLER
set -euo pipefail
program=$1 installer=$2
sign=$(dirname "$0")/../../scripts/sign-windows.sh
for tool in openssl osslsigncode; do
  command -v "$tool" >/dev/null || { echo "missing $tool (the test command installs it)"; exit 1; }
done
[ -f "$installer" ] || { echo "FAIL: no installer at $installer (cpack in the build folder makes it)"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$program" "$work/program.exe"
cp "$installer" "$work/installer.exe"

RZY_SIGN_PKCS12='' "$sign" "$work/program.exe" >/dev/null
cmp -s "$program" "$work/program.exe" || { echo "FAIL: without a certificate the program changed"; exit 1; }

openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Throwaway test signer" \
  -addext "extendedKeyUsage=codeSigning" -keyout "$work/key.pem" -out "$work/cert.pem" 2>/dev/null
echo "not-a-secret" >"$work/password"
openssl pkcs12 -export -inkey "$work/key.pem" -in "$work/cert.pem" -passout "file:$work/password" \
  -out "$work/signer.p12"
RZY_SIGN_PKCS12=$work/signer.p12 RZY_SIGN_PASSWORD_FILE=$work/password \
  "$sign" --name "Signing test" "$work/program.exe" "$work/installer.exe"

status=0
for file in program.exe installer.exe; do
  out=$(osslsigncode verify -CAfile "$work/cert.pem" -in "$work/$file" 2>&1) || {
    echo "FAIL: $file: the signature does not verify:"; echo "$out" | tail -n 5; status=1; continue; }
  grep -q "Signature verification: ok" <<<"$out" || { echo "FAIL: $file: no verified signature"; status=1; }
  grep -q "Message digest algorithm *: SHA256" <<<"$out" || { echo "FAIL: $file is not signed with SHA-256"; status=1; }
  grep -q "Throwaway test signer" <<<"$out" || { echo "FAIL: $file: not our signer"; status=1; }
  # Without the certificate as a root, only the chain fails.
  if osslsigncode verify -in "$work/$file" >/dev/null 2>&1; then
    echo "FAIL: $file verifies against no trusted root"; status=1
  fi
  echo "$file: signed (SHA-256, Throwaway test signer), verified"
done
exit "$status"
