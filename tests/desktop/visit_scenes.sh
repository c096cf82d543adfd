#!/usr/bin/env bash
# visit_scenes.sh BINARY OUT_DIR: runs BINARY headless through every scene (the visit of
# scripts/visit.txt in each), as a child's first touches would, with the resource folder
# the binary finds by itself (TOBBELKIN_RESOURCE_DIR unset). Shots and traces go to
# OUT_DIR/<scene>/. Fails on a scene that does not start, a missing picture, sound or
# text, or a run that does not end cleanly.
set -euo pipefail
binary=$(realpath "$1")
mkdir -p "$2"
out=$(realpath "$2")
visit="$(cd "$(dirname "$0")" && pwd)/scripts/visit.txt"
unset TOBBELKIN_RESOURCE_DIR
status=0
for scene in cat-splash cat-menu piano:pentagrama piano:guiado purrbox magic galaxy; do
  name=${scene%%:*}
  dir=$out/${scene/:/-}
  mkdir -p "$dir/data"
  flags=(--headless --screen 1080x720 --seed 7 --date 2027-01-03T10:00:00 --data-dir "$dir/data"
         --scene "$name" --trace "$dir/trace.txt" --script "$visit")
  [ "$scene" != "$name" ] && flags+=(--modo "${scene#*:}")
  if ! (cd "$dir" && timeout 120 "$binary" "${flags[@]}" 2> "$dir/stderr.txt"); then
    echo "visit_scenes: $scene: the run failed"; cat "$dir/stderr.txt"; status=1; continue
  fi
  if ! grep -q " scene $name" "$dir/trace.txt"; then
    echo "visit_scenes: $scene: never entered"; status=1
  fi
  if grep -E "not loaded|not found|cannot|missing" "$dir/trace.txt"; then
    echo "visit_scenes: $scene: something is missing"; status=1
  fi
  for shot in before after; do
    [ -s "$dir/$shot.png" ] || { echo "visit_scenes: $scene: no $shot.png"; status=1; }
  done
done
exit $status
