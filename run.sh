#!/usr/bin/env bash
# Builds the add-in and the host program, then opens a copy of the sample workbook (build/run/Sample)
# and plays the tour script, writing a picture of each window it opens into build/run/shots/.
# Extra arguments go to quillet (for example: ./run.sh --interactive).
set -euo pipefail
cd "$(dirname "$0")"
tools/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target quillet ZunExl
# quillet saves the edited modules when it quits and the add-in writes its per-project file beside
# the workbook: both go to a fresh copy, so the sample in the repository stays as it is.
book=build/run/Sample
rm -rf "$book"
mkdir -p "$(dirname "$book")"
cp -R examples/Sample "$book"
if [ $# -gt 0 ]; then
  exec build/bin/quillet open "$book" "$@"
fi
# A picture of each window the tour opens goes to build/run/shots/. The tour runs on a fresh system
# drive C:\ (build/run/C), so that it starts from the add-in's first run and plays the same each time;
# the snippet folder it chooses, C:\Snippets, is a copy of examples/Snippets, and the comparison window
# keeps its snapshots of the code in C:\Snapshots.
rm -rf build/run/shots build/run/C
mkdir -p build/run/C
cp -R examples/Snippets build/run/C/Snippets
mkdir -p build/run/C/Snapshots
exec build/bin/quillet open "$book" --drive build/run/C --script examples/tour.txt --shots build/run/shots
