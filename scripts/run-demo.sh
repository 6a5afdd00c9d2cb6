#!/usr/bin/env bash
# Sets up, builds and starts the demo program. Extra arguments go to the demo,
# which runs in the caller's folder (so --screenshot demo.png lands there).
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
"$repo/scripts/setup.sh"

jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 4 ] && jobs=4
cmake -S "$repo" -B "$repo/build" -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$repo/build" -j "$jobs" --target lumora-demo
exec "$repo/build/demo/lumora-demo" "$@"
