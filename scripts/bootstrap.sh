#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the benchmarks need.
# Idempotent: asks dpkg what is missing and runs `apt-get update` at most once, only then.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config clang libclang-rt-14-dev
  libsqlite3-dev sqlite3 libarchive-dev libssl-dev libicu-dev nlohmann-json3-dev
  libboost-dev libavahi-client-dev avahi-daemon avahi-utils dbus media-types
  libcurl4-openssl-dev ca-certificates libplist-dev libglib2.0-dev
  libgtk-3-dev libwebkit2gtk-4.1-dev libcairo2-dev libpango1.0-dev fonts-dejavu-core fonts-liberation2 fonts-noto-cjk fonts-noto-color-emoji
  libopencv-objdetect-dev libopencv-imgproc-dev opencv-data libpng-dev libjpeg-dev imagemagick
  libgtest-dev libgmock-dev libbenchmark-dev
  libxtst-dev xvfb xauth curl wrk nginx-light zip unzip python3 locales
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "bootstrap: installing ${missing[*]}" >&2
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
