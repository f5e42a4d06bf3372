#!/usr/bin/env bash
# Builds Kavrio and opens it on generated demo data in a throw-away documents folder.
# Extra arguments go to the program, e.g. --screenshots DIR.
source "$(dirname "$0")/common.sh"
ensure_packages
build_preset dev kavrio gendata
BIN="$ROOT/build/dev"
DEMO="${KAVRIO_DEMO_DIR:-$(mktemp -d /tmp/kavrio-demo.XXXXXX)}"
PORT="$("$ROOT/tools/demo/office.py" port)"
"$ROOT/tools/demo/prepare_demo.sh" "$BIN/tools/gendata/gendata" "$DEMO" "$PORT"
export KAVRIO_DOCUMENTS="$DEMO/Documents" KAVRIO_DOWNLOADS="$DEMO/Downloads"
# The office's FTP port stands in for the standard one (21): the "Адрес FTP" entries name it only
# for the reachability probe, and every FTP connection goes to the standard port.
export KAVRIO_FTP_PORT="$PORT"
# The demo office is also the service server behind "KVFTP" and the provider codes.
export KAVRIO_SERVICE_FTP="127.0.0.1:$PORT;demo;demo"
echo "Demo documents folder: $KAVRIO_DOCUMENTS"
echo "Demo office: ftp://127.0.0.1:$PORT (demo/demo), folder $DEMO/office"
# The office runs while Kavrio does, and confirms what arrived every few seconds.
"$ROOT/tools/demo/office.py" serve --root "$DEMO/office" --port "$PORT" --confirm-every 5 >/dev/null &
OFFICE_PID=$!
trap 'kill "$OFFICE_PID" 2>/dev/null; wait "$OFFICE_PID" 2>/dev/null || true' EXIT
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  xvfb-run -a -s "-screen 0 1280x1024x24" "$BIN/src/app/kavrio" "$@"
else
  "$BIN/src/app/kavrio" "$@"
fi
