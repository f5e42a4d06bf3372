#!/usr/bin/env bash
# Lays out a demo installation: a documents folder with the settings file and the two
# settings-screen descriptor files, a work folder holding generated references, and the demo
# office's server folder ($DEMO/office) whose FTP server listens on 127.0.0.1:PORT.
set -euo pipefail
GENDATA="$1"
DEMO="$2"
PORT="${3:-2121}"
HERE="$(cd "$(dirname "$0")" && pwd)"
DOCS="$DEMO/Documents"
WORK="$DEMO/Downloads/Morvel/demo"
mkdir -p "$DOCS" "$WORK"
"$GENDATA" --out "$WORK"
"$HERE/office.py" layout --root "$DEMO/office" --references "$WORK" --port "$PORT"
cp "$HERE/confignastr.ini" "$HERE/confignastrmain.ini" "$DOCS/"
sed -e "s|@WORK@|$WORK/|" -e "s|@PORT@|$PORT|" "$HERE/kavrio.ini.in" | sed 's/$/\r/' |
  iconv -f utf-8 -t cp1251 > "$DOCS/kavrio.ini"
