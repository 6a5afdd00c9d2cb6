#!/usr/bin/env bash
# Runs one fuzz target for a while from its seed folders, keeping what it
# finds in a work corpus of the build (the seeds in the tree stay as they
# are); an input that breaks a rule is written beside the work corpus as
# crash-*, leak-* or timeout-*. LUMORA_FUZZ_SECONDS sets the time (10 by
# default).
#   run_fuzzer.sh FUZZER WORK_CORPUS SEED_FOLDER...
set -euo pipefail
fuzzer=$1
work=$2
shift 2
mkdir -p "$work"
LSAN_OPTIONS="suppressions=$(dirname "$0")/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export LSAN_OPTIONS
exec "$fuzzer" -max_total_time="${LUMORA_FUZZ_SECONDS:-10}" -timeout=20 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$work/../" "$work" "$@"
