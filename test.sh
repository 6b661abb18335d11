#!/usr/bin/env bash
# Builds everything and runs the whole test suite headless.
# "./test.sh --asan" does the same in a sanitizer build.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"
kvs_install_missing
build_dir="$KVS_ROOT/build-tests"
flags=(-DKVS_BUILD_TESTS=ON)
if [[ "${1:-}" == "--asan" ]]; then
  build_dir="$KVS_ROOT/build-asan"
  flags+=(-DKVS_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug)
  export ASAN_OPTIONS="detect_leaks=0:${ASAN_OPTIONS:-}"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
fi
kvs_build "$build_dir" "${flags[@]}"
export QT_QPA_PLATFORM=offscreen
cd "$build_dir"
ctest --output-on-failure -j"${KVS_JOBS:-$(nproc)}" --timeout 120
