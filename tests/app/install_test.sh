#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what the desktop reads:
# the .desktop entry passes desktop-file-validate, and its command and icon exist.
set -euo pipefail
cmake_cmd=$1
build=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

"$cmake_cmd" --install "$build" --prefix "$prefix" >/dev/null
entry="$prefix/share/applications/inkvale.desktop"
desktop-file-validate "$entry"

icon=$(sed -n 's/^Icon=//p' "$entry")
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
test -x "$prefix/bin/$exec_name" || { echo "missing executable bin/$exec_name"; exit 1; }
test -s "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" || { echo "missing icon $icon.svg"; exit 1; }
test -s "$prefix/share/icons/hicolor/symbolic/apps/$icon-symbolic.svg" || { echo "missing symbolic icon"; exit 1; }
