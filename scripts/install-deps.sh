#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Ferolt needs.
# Idempotent: packages already present are left alone.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache mold pkg-config git
  qt6-base-dev qt6-base-dev-tools qt6-charts-dev qt6-declarative-dev qt6-pdf-dev qt6-translations-l10n
  libgl-dev
  firebird-dev libfbclient2 firebird3.0-server-core firebird3.0-utils firebird3.0-server
  firebird3.0-examples
  libsqlite3-dev libbotan-2-dev libzip-dev zip unzip libical-dev
  libfreexl-dev libxlsxwriter-dev mdbtools-dev libshp-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libgsf-bin python3-olefile python3-xlrd python3-msoffcrypto-tool python3-uno libxml2-utils
  xvfb xauth xdotool fonts-dejavu-core xdg-utils
  fonts-liberation2 fonts-crosextra-carlito poppler-utils
  clang
  sane-utils qt6-image-formats-plugins xdg-user-dirs
  # The automatic backup is a line of the user's crontab: without cron it never runs.
  cron
  # "Systeminformationen" in the program information window starts it.
  hardinfo
  # The Bundesbank's bank-code directory (only its data file is read) for every new company.
  libktoblzcheck1v5
)
# The test command also wants LibreOffice's spreadsheet part (no desktop), so the workbook tests can
# read our files back instead of skipping.
[ "${FEROLT_WITH_TESTS:-0}" = 1 ] && PACKAGES+=(libreoffice-calc-nogui)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && { echo "install-deps: all packages present"; exit 0; }

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
# The package server may be started by its package; our tests start their own.
if ! $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"; then
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
echo "install-deps: installed ${missing[*]}"
