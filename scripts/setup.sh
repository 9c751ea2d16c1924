#!/usr/bin/env bash
# Installs what the build needs and is missing: Debian packages, then the pinned
# fonts and icons from npm into .deps/. Quick when everything is already there.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev
  libgtest-dev googletest libbenchmark-dev
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev qt6-svg-dev qt6-tools-dev
  qt6-qpa-plugins qt6-image-formats-plugins qtkeychain-qt6-dev libgl-dev desktop-file-utils
  # The X server's own connection, for the input still on its way at a quit.
  libxcb1-dev
  libenchant-2-dev hunspell-en-us
  # The notification test runs a message bus of its own.
  dbus-daemon
  # The folder graph test.
  python3
  # The real window's tests: an X server of their own, keys typed through it,
  # its screen read back.
  xvfb xdotool imagemagick
  fonts-noto-color-emoji fonts-dejavu-core
  # The readers the export tests check our files with.
  qpdf poppler-utils pandoc epubcheck libreoffice-writer-nogui
)
# `setup.sh bench`: what the benchmarks need beyond the build: a private sound
# server where none answers.
[ "${1:-}" = bench ] && packages+=(pulseaudio)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
# Node may come from elsewhere than Debian: only its absence asks for Debian's.
command -v npm >/dev/null 2>&1 || missing+=(nodejs npm)
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

deps=.deps
if ! cmp -s scripts/package.json "$deps/package.json" || [ ! -d "$deps/node_modules" ]; then
  echo "Installing fonts and icons from npm"
  mkdir -p "$deps"
  cp scripts/package.json "$deps/package.json"
  (cd "$deps" && npm install --no-audit --no-fund --silent --ignore-scripts)
fi
