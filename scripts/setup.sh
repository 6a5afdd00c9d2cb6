#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the demo need, but only
# those missing. As root it uses apt-get directly, otherwise sudo when present.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsqlite3-dev sqlite3 postgresql libpq-dev libfreetype-dev libfontconfig-dev libpng-dev libsdl2-dev libx11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  # fonts-liberation holds the faces the classic font names are pinned to
  # (platform/graphics/FontEngine.h); other installed fonts change nothing.
  fonts-liberation fonts-dejavu-core fonts-dejavu-extra
  xvfb xauth xdotool imagemagick
)
# The fuzz build (LUMORA_FUZZ=1 scripts/run-tests.sh) needs clang and its
# fuzzer runtime.
if [ "${LUMORA_FUZZ:-0}" = 1 ]; then
  packages+=(clang libclang-rt-dev)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  apt_get=(apt-get)
elif command -v sudo >/dev/null 2>&1; then
  apt_get=(sudo apt-get)
else
  echo "Missing packages and no root rights: install ${missing[*]} and run again." >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${apt_get[@]}" update -q || true
"${apt_get[@]}" install -y -q --no-install-recommends "${missing[@]}"
