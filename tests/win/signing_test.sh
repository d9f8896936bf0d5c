#!/usr/bin/env bash
# The signing route as scripts/windows.sh takes it (scripts/pack-windows.sh),
# with a throwaway self-signed certificate made here: what a user unpacks
# from the zip and what the installer puts on the disk, run silently under
# Wine, are the signed program; the installer and the uninstaller it writes
# are signed too, and so is the converter beside the program. Each carries
# a SHA-256 Authenticode signature that osslsigncode verifies against that
# certificate (without it, only the root is unknown). With no certificate,
# the files stay as they are. The build's program and converter are put back
# as they were afterwards.
#   signing_test.sh PROGRAM INSTALLER BUILD_DIR STATE DRIVER
set -euo pipefail
program=$1 installer=$2 build=$3 state=$4
scripts=$(dirname "$0")/../../scripts
sign=$scripts/sign-windows.sh
for tool in openssl osslsigncode unzip; do
  command -v "$tool" >/dev/null || { echo "missing $tool (the test command installs it)"; exit 1; }
done
[ -f "$installer" ] || { echo "FAIL: no installer at $installer (cpack in the build folder makes it)"; exit 1; }
work=$(mktemp -d)
converter=$build/convert/reflection-zy-convert.exe
cp -p "$program" "$work/built.exe"
cp -p "$converter" "$work/built-convert.exe"
trap 'cp -p "$work/built.exe" "$program"; cp -p "$work/built-convert.exe" "$converter"; rm -rf "$work"' EXIT
cp "$program" "$work/program.exe"

RZY_SIGN_PKCS12='' "$sign" "$work/program.exe" >/dev/null
cmp -s "$program" "$work/program.exe" || { echo "FAIL: without a certificate the program changed"; exit 1; }

openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Throwaway test signer" \
  -addext "extendedKeyUsage=codeSigning" -keyout "$work/key.pem" -out "$work/cert.pem" 2>/dev/null
echo "not-a-secret" >"$work/password"
openssl pkcs12 -export -inkey "$work/key.pem" -in "$work/cert.pem" -passout "file:$work/password" \
  -out "$work/signer.p12"

# The route, its packages in a folder of their own.
mkdir "$work/cpack"
(export RZY_SIGN_PKCS12=$work/signer.p12 RZY_SIGN_PASSWORD_FILE=$work/password
  "$scripts/pack-windows.sh" "$build" "$work/cpack" >"$work/pack.log" 2>&1) ||
  { echo "FAIL: scripts/pack-windows.sh with a certificate:"; tail -n 5 "$work/pack.log"; exit 1; }
cp "$(ls "$work"/cpack/*-win64.exe)" "$work/installer.exe"
unzip -p "$(ls "$work"/cpack/*-win64.zip)" reflection-zy.exe >"$work/zipped.exe"
unzip -p "$(ls "$work"/cpack/*-win64.zip)" reflection-zy-convert.exe >"$work/zipped-convert.exe"

# The installer, run silently into a folder of its own: the program it
# puts there, the uninstaller it writes, then that uninstaller's work.
source "$(dirname "$0")/wine.sh" "$state"
wine "$work/installer.exe" /S '/D=C:\rzy-signing' >/dev/null 2>&1
timeout 60 wineserver -w
[ -f "$WINEPREFIX/drive_c/rzy-signing/Uninstall.exe" ] || { echo "FAIL: the signed installer installed nothing"; exit 1; }
cp "$WINEPREFIX/drive_c/rzy-signing/reflection-zy.exe" "$work/installed.exe"
cp "$WINEPREFIX/drive_c/rzy-signing/reflection-zy-convert.exe" "$work/installed-convert.exe"
cp "$WINEPREFIX/drive_c/rzy-signing/Uninstall.exe" "$work/uninstaller.exe"
wine 'C:\rzy-signing\Uninstall.exe' /S >/dev/null 2>&1
timeout 60 wineserver -w

status=0
for file in zipped.exe zipped-convert.exe installer.exe installed.exe installed-convert.exe uninstaller.exe; do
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
cmp -s "$work/zipped.exe" "$work/installed.exe" || { echo "FAIL: the zip and the installer hold different programs"; status=1; }
exit "$status"
