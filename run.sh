#!/usr/bin/env bash
# Builds the add-in and the host program, then opens the sample workbook and plays the tour script.
# Extra arguments go to quillet (for example: ./run.sh --interactive).
set -euo pipefail
cd "$(dirname "$0")"
tools/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target quillet ZunExl
if [ $# -gt 0 ]; then
  exec build/bin/quillet open examples/Sample "$@"
fi
exec build/bin/quillet open examples/Sample --script examples/tour.txt
