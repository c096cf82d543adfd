# arm64-wrap.sh ROOT PROGRAM...: each PROGRAM freshly linked for arm64 moves to
# PROGRAM.aarch64, and a script that runs it under qemu-aarch64 takes its place (one that
# is a script already is left as it is).
root=$1
shift
for program in "$@"; do
  if [ "$(head -c 4 "$program" | tail -c 3)" = ELF ]; then
    mv -f "$program" "$program.aarch64"
    printf '#!/bin/sh\nexec qemu-aarch64 -L %s "$(dirname "$0")/%s.aarch64" "$@"\n' \
      "'$root'" "$(basename "$program")" > "$program"
    chmod 755 "$program"
  fi
done
