#!/usr/bin/env bash
# Every `make` command configures the tree again. Configures a fresh tree,
# makes its resources (the fonts, the symbol icons, the application's icons),
# configures it again as the next command would, and checks that nothing is
# left to make: a second configure that copied the resources anew would have
# every program rebuilt and linked again.
set -euo pipefail
cmake_cmd=$1
ninja_cmd=$2
source=$3
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
resources=(resources/.rcc/qrc_fonts.cpp resources/.rcc/qrc_icons.cpp resources/.rcc/qrc_appicon.cpp)
configure() { "$cmake_cmd" -S "$source" -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null; }

configure
"$ninja_cmd" -C "$tree" "${resources[@]}" >/dev/null
configure
again=$("$ninja_cmd" -C "$tree" -n -d explain "${resources[@]}" 2>&1)
grep -q "ninja: no work to do" <<<"$again" || { echo "configuring again leaves work:"; echo "$again"; exit 1; }
