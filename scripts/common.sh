# Shared by the demo and test scripts: installs what is missing, configures and builds a preset.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

PACKAGES=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools libgl1-mesa-dev
  libcurl4-openssl-dev libminizip-dev zlib1g-dev libbenchmark-dev python3 python3-pyftpdlib
  xvfb xauth xdotool fonts-dejavu-core curl lld vsftpd openssl python3-cryptography python3-openssl libdeflate-dev)

ensure_packages() {
  local missing=()
  for p in "${PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages. Run as root:" >&2
    echo "  apt-get update && apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# phase NAME COMMAND...: runs the command and prints how long it took, so a slow step shows at once.
phase() {
  local name="$1"
  shift
  local start=$SECONDS
  echo "== $name"
  local rc=0
  "$@" || rc=$?
  [ $rc -eq 0 ] || echo "== $name failed (exit $rc)"
  echo "== $name: $((SECONDS - start)) s"
  return $rc
}

# build_preset PRESET [TARGET ...]: configures and builds the preset, only the targets when named.
build_preset() {
  local preset="$1"
  shift
  cd "$ROOT"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$(nproc)" ${1:+--target "$@"}
}
