#!/bin/sh
# Writes resources/TcvTable.txt, the table of two-tailed t critical values
# (df 1-200, alpha .20 down to .01, 6 decimals), from the program's own t quantile.
# Run from the source folder after a build: scripts/make_tcv_table.sh [build-folder]
set -e
build=${1:-build}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cat > "$tmp/make.cpp" <<'SRC'
#include <cstdio>
#include "calculators/StatCalc1.h"
int main() { std::fputs(StatCalc1::MakeTTableText().c_str(), stdout); }
SRC
${CXX:-g++} -std=c++20 -O2 -Isrc "$tmp/make.cpp" "$build/libquilmet_core.a" -o "$tmp/make"
"$tmp/make" > resources/TcvTable.txt
echo "resources/TcvTable.txt written"
