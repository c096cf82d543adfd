#!/usr/bin/env bash
# installed_tree.sh BUILD_DIR WORK_DIR: installs the build for /usr into WORK_DIR (DESTDIR,
# as a package build does) and visits every scene with the installed binary; then, with its
# share/tobbelkin moved away, the binary must say that it has no resources and stop,
# rather than use the build tree's.
set -euo pipefail
build=$1
work=$2
here="$(cd "$(dirname "$0")" && pwd)"
rm -rf "$work"
DESTDIR=$work cmake --install "$build" --prefix /usr > "$work.install.log" 2>&1 ||
  { cat "$work.install.log"; exit 1; }
bin=$work/usr/bin/tobbelkin
[ -x "$bin" ] || { echo "installed_tree: no $bin"; exit 1; }
bash "$here/visit_scenes.sh" "$bin" "$work/visit"
# The build tree's resources are the build's, not an installed copy's.
mv "$work/usr/share/tobbelkin" "$work/usr/share/moved-away"
set +e
env -u TOBBELKIN_RESOURCE_DIR "$bin" --headless --data-dir "$work/data" 2> "$work/stderr.txt"
status=$?
set -e
if [ $status -eq 0 ] || ! grep -q "resource" "$work/stderr.txt"; then
  echo "installed_tree: without its resources the binary exited $status saying:"
  cat "$work/stderr.txt"
  exit 1
fi
echo "installed_tree: every scene ran from $work/usr"
