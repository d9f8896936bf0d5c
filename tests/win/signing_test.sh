#!/usr/bin/env bash
# scripts/sign-windows.sh, as scripts/windows.sh runs it: with a throwaway
# self-signed certificate made here, the program and the installer carry a
# SHA-256 Authenticode signature that osslsigncode verifies against that
# certificate (without it, only the root is unknown); with no certificate,
# the files stay as they are. The uninstaller that an installer made with
# the certificate writes, under Wine, is signed too.
#   signing_test.sh PROGRAM INSTALLER BUILD_DIR STATE DRIVER
set -euo pipefail
program=$1 installer=$2 build=$3 state=$4 driver_exe=$5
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

# An installer made with the certificate, run silently into a folder of its
# own: the uninstaller it writes, then that uninstaller's work.
(export RZY_SIGN_PKCS12=$work/signer.p12 RZY_SIGN_PASSWORD_FILE=$work/password
  cpack -G NSIS --config "$build/CPackConfig.cmake" -B "$work/cpack" >"$work/cpack.log" 2>&1) ||
  { echo "FAIL: cpack with a certificate:"; tail -n 5 "$work/cpack.log"; exit 1; }
source "$(dirname "$0")/wine.sh" "$state"
wine "$(ls "$work"/cpack/*.exe)" /S '/D=C:\rzy-signing' >/dev/null 2>&1
timeout 60 wineserver -w
[ -f "$WINEPREFIX/drive_c/rzy-signing/Uninstall.exe" ] || { echo "FAIL: the signed installer installed nothing"; exit 1; }
cp "$WINEPREFIX/drive_c/rzy-signing/Uninstall.exe" "$work/uninstaller.exe"
wine 'C:\rzy-signing\Uninstall.exe' /S >/dev/null 2>&1
timeout 60 wineserver -w

status=0
for file in program.exe installer.exe uninstaller.exe; do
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
