#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the demo need, but only
# those missing, and generates the locale the server's collation tests sort
# under when the system lacks it. As root it runs these directly, otherwise
# through sudo when present.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsqlite3-dev sqlite3 postgresql libpq-dev locales libfreetype-dev libfontconfig-dev libpng-dev libsdl2-dev libx11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  # fonts-liberation holds the faces the classic font names are pinned to
  # (platform/graphics/FontEngine.h); other installed fonts change nothing.
  fonts-liberation fonts-dejavu-core fonts-dejavu-extra
  xvfb xauth xdotool imagemagick
  # The SDL2 tests that need windows framed as on a desktop run it on Xvfb.
  openbox
  # The API reference (cmake --build build --target docs).
  doxygen
  # The bridge to the desktop's accessibility bus, and what its tests run:
  # the bus and registry (at-spi2-core), a session bus per test
  # (dbus-run-session) and the client library screen readers use.
  libatk1.0-dev libatk-bridge2.0-dev at-spi2-core dbus-bin dbus-daemon python3-pyatspi
)
# The fuzz build (LUMORA_FUZZ=1 scripts/run-tests.sh) needs clang and its
# fuzzer runtime.
if [ "${LUMORA_FUZZ:-0}" = 1 ]; then
  packages+=(clang libclang-rt-dev)
fi

# Runs a command as root: directly as root, else through sudo; fails without either.
as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null 2>&1; then
    sudo "$@"
  else
    return 1
  fi
}

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  as_root true || { echo "Missing packages and no root rights: install ${missing[*]} and run again." >&2; exit 1; }
  export DEBIAN_FRONTEND=noninteractive
  as_root apt-get update -q || true
  as_root apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# A server sorts text under a locale only when the system had it when the
# server's cluster was made (initdb imports the system's locales as collations).
locale="en_US.UTF-8"
if ! locale -a 2>/dev/null | grep -qix 'en_US\.utf-\?8'; then
  if ! as_root true; then
    echo "No root rights to generate the locale $locale: the collation tests will skip." >&2
    exit 0
  fi
  echo "Generating the locale $locale"
  if grep -q "^# *$locale UTF-8" /etc/locale.gen; then
    as_root sed -i "s/^# *\($locale UTF-8\)/\1/" /etc/locale.gen
  elif ! grep -q "^$locale UTF-8" /etc/locale.gen; then
    echo "$locale UTF-8" | as_root tee -a /etc/locale.gen >/dev/null
  fi
  as_root locale-gen
fi
