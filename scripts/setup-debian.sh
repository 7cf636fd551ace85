#!/usr/bin/env bash
# Installs the Debian 12 packages that Lumivert needs to build, run and test.
# Does nothing when everything is already present.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  qtbase5-dev qtbase5-dev-tools libqt5sql5-sqlite libqt5serialport5-dev libqt5charts5-dev
  qtconnectivity5-dev qttools5-dev qttools5-dev-tools
  libxlsxwriter-dev libeigen3-dev
  libopencv-core-dev libopencv-imgproc-dev libopencv-highgui-dev
  libreoffice-dev libreoffice-writer-nogui libreoffice-calc-nogui
  qttranslations5-l10n
  fonts-noto-cjk fonts-dejavu-core sqlite3 poppler-utils
  librsvg2-bin imagemagick
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
$SUDO apt-get install -y --no-install-recommends "${missing[@]}"
