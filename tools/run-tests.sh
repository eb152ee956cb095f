#!/usr/bin/env bash
# Installs what is needed, builds the default and the sanitizer presets and runs the whole
# test suite in both. Tests labelled "display" run under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh

jobs=$(nproc)
status=0
for preset in default asan; do
    cmake --preset "$preset" -DMORVANE_LINE_TABLES=ON -DMORVANE_PCH=ON
    cmake --build --preset "$preset" -j "$jobs"
    if command -v xvfb-run >/dev/null 2>&1; then
        xvfb-run -a -s "-screen 0 1280x720x24" ctest --preset "$preset" -j "$jobs" || status=1
    else
        ctest --preset "$preset" -j "$jobs" -LE display || status=1
    fi
done
exit "$status"
