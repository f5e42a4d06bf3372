#!/usr/bin/env bash
# Builds Kavrio and opens it on generated demo data in a throw-away documents folder.
# Extra arguments go to the program, e.g. --screenshots DIR.
source "$(dirname "$0")/common.sh"
ensure_packages
build_preset dev
BIN="$ROOT/build/dev"
DEMO="${KAVRIO_DEMO_DIR:-$(mktemp -d /tmp/kavrio-demo.XXXXXX)}"
"$ROOT/tools/demo/prepare_demo.sh" "$BIN/tools/gendata/gendata" "$DEMO"
export KAVRIO_DOCUMENTS="$DEMO/Documents" KAVRIO_DOWNLOADS="$DEMO/Downloads"
echo "Demo documents folder: $KAVRIO_DOCUMENTS"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$BIN/src/app/kavrio" "$@"
fi
exec "$BIN/src/app/kavrio" "$@"
