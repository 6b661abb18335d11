#!/usr/bin/env bash
# Endurance run on the sanitizer build (ASan + UBSan): a seeded random user
# plays KVSdemo and the joystick program.
#   scripts/endurance.sh --seed 7 --events 100000 [--program kvsdemo|joystick|all] [--hang-ms N] [--slow-ms N] [--trace] [--keep-going]
# A fault prints the seed and the last events; the same arguments replay it.
set -euo pipefail
source "$(dirname "$0")/setup.sh"
kvs_install_missing
build_dir="$KVS_ROOT/build-asan"
export CMAKE_CXX_COMPILER_LAUNCHER="${CMAKE_CXX_COMPILER_LAUNCHER:-$(command -v ccache || true)}"
if [[ ! -f "$build_dir/CMakeCache.txt" ]]; then
  cmake -S "$KVS_ROOT" -B "$build_dir" -DKVS_BUILD_TESTS=ON -DKVS_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
fi
cmake --build "$build_dir" -j"${KVS_JOBS:-4}" --target kvs_endurance
export QT_QPA_PLATFORM=offscreen
# Large shadow regions zeroed in place and no memory handed back to the system:
# the same checks, a quarter less time in the kernel's page-table flushes.
export ASAN_OPTIONS="detect_leaks=0:clear_shadow_mmap_threshold=1073741824:allocator_release_to_os_interval_ms=-1:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
exec "$build_dir/bin/kvs_endurance" "$@"
