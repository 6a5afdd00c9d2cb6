#!/usr/bin/env bash
# lumora-make-orders takes no option for the file to write: --help prints the
# usage and succeeds, an unknown option fails, and neither leaves a file.
set -u
program=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
"$program" --help | grep -q '^usage:' || { echo "--help printed no usage"; exit 1; }
if "$program" -x 2>/dev/null; then echo "an unknown option succeeded"; exit 1; fi
leftovers=$(ls -A)
[ -z "$leftovers" ] || { echo "left behind: $leftovers"; exit 1; }
