#!/usr/bin/env bash
# Installs the built library into a temporary prefix and builds against it
# the two ways another project does: CMake's find_package (the grid example,
# the guide's first program, the small consumer of consumer/, and every installed header beside X11, SDL2,
# SQLite and libpq) and pkg-config (the consumer again).
# The programs run headless and open the test's database by its file path;
# the grid example built against the install must paint exactly what the
# one of the build tree paints. The installed package
# must not point back into the source or build tree.
#   package_test.sh CMAKE BUILD SOURCE LIBDIR CXX IN-TREE-GRID-EXAMPLE
set -euo pipefail
cmake=$1 build=$2 source=$3 libdir=$4 cxx=$5 in_tree_example=$6
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
export LUMORA_HEADLESS=1

"$cmake" --install "$build" --prefix "$prefix" >/dev/null
if grep -rlF -e "$source" -e "$build" "$prefix/$libdir/cmake" "$prefix/$libdir/pkgconfig"; then
  echo "the installed package points into the source or build tree" >&2
  exit 1
fi

# One header that includes every installed one (but the prologue and
# epilogue, which only work around a header's own text), for the program that
# puts them beside the platform's C libraries.
(cd "$prefix/include/lumora" && find . -name '*.h' ! -name 'Header*logue.h' | sort |
  sed 's|^\./\(.*\)|#include "\1"|') > "$work/AllHeaders.h"

echo "== find_package"
"$cmake" -S "$source/tests/package/consumer" -B "$work/consumer" -DCMAKE_CXX_COMPILER="$cxx" \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF \
  -DLUMORA_EXAMPLES="$source/examples" -DLUMORA_DOCS="$source/docs" -DLUMORA_ALL_HEADERS="$work" |
  tee "$work/configure.log"
grep -qF "Lumora from $prefix/" "$work/configure.log"
"$cmake" --build "$work/consumer" -j 2
sqlite3 "$work/shop.db" "CREATE TABLE ORDERS (OrderNo INTEGER PRIMARY KEY, Customer TEXT);
  INSERT INTO ORDERS VALUES (1001, 'Kauai Dive Shoppe'), (1002, 'Unisco');"
"$work/consumer/lumora-consumer" "$work/shop.db"
"$work/consumer/lumora-neighbours"
"$in_tree_example" "$work/shop.db" ORDERS --screenshot "$work/in-tree.png"
# Runs a grid example on the orders and compares its picture with the build
# tree's.
paints_like_in_tree() {
  "$1" "$work/shop.db" ORDERS --screenshot "$work/grid.png"
  cmp "$work/in-tree.png" "$work/grid.png"
  echo "$(basename "$1") paints the orders as the build tree's example does"
}
paints_like_in_tree "$work/consumer/lumora-example-grid"

echo "== pkg-config"
export PKG_CONFIG_PATH="$prefix/$libdir/pkgconfig"
flags=$(pkg-config --cflags --libs lumora)
echo "pkg-config --cflags --libs lumora: $flags"
# shellcheck disable=SC2086 # the flags are words
"$cxx" -std=c++20 "$source/tests/package/consumer/Consumer.cpp" $flags -o "$work/pc-consumer"
"$work/pc-consumer" "$work/shop.db"
# shellcheck disable=SC2086
"$cxx" -std=c++20 "$source/examples/GridExample.cpp" $flags -o "$work/pc-grid-example"
paints_like_in_tree "$work/pc-grid-example"
echo "the installed package builds programs through CMake and pkg-config"
