#!/usr/bin/env bash
# Lays out a demo installation: a documents folder with the settings file and the two
# settings-screen descriptor files, and a work folder holding generated references.
set -euo pipefail
GENDATA="$1"
DEMO="$2"
HERE="$(cd "$(dirname "$0")" && pwd)"
DOCS="$DEMO/Documents"
WORK="$DEMO/Downloads/Morvel/demo"
mkdir -p "$DOCS" "$WORK"
"$GENDATA" --out "$WORK"
cp "$HERE/confignastr.ini" "$HERE/confignastrmain.ini" "$DOCS/"
sed "s|@WORK@|$WORK/|" "$HERE/kavrio.ini.in" | sed 's/$/\r/' | iconv -f utf-8 -t cp1251 > "$DOCS/kavrio.ini"
