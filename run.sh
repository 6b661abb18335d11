#!/usr/bin/env bash
# Builds and starts KVSdemo; "./run.sh joystick" starts the joystick program.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"
kvs_install_missing
kvs_build "$KVS_ROOT/build" -DKVS_BUILD_TESTS=OFF
program="${1:-KVSdemo}"
exec "$KVS_ROOT/build/bin/$program"
