#!/usr/bin/env bash
# Installs every Debian package the build, the demo and the tests need, and the
# packages named as arguments.
# Safe to run again: apt skips what is already there.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  qt6-base-dev qt6-base-dev-tools libqt6sql6-mysql libqt6opengl6-dev libgl-dev
  mariadb-server-core mariadb-client-core
  libgtest-dev libgmock-dev libbenchmark-dev
  libfreexl-dev libquazip1-qt6-dev zlib1g-dev libmariadb3 libmariadb-dev
  python3-xlwt python3-openpyxl
  fonts-liberation fonts-dejavu-core
  poppler-utils zbar-tools
)
# Packages one command needs beyond these (./dev fuzz: clang and its fuzzer runtime).
PACKAGES+=("$@")

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "install-packages: these packages are missing: ${missing[*]}" >&2
    echo "install-packages: installing them needs root: run this command as root, or install sudo and" >&2
    echo "install-packages: give this user the right to use it (or install the packages yourself)." >&2
    exit 1
  fi
  SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
# Runs that install at the same time (several checkouts on one machine) wait for each other.
LOCK=/tmp/korvo-apt.lock
$SUDO flock "$LOCK" apt-get update -qq
$SUDO flock "$LOCK" apt-get install -y -qq --no-install-recommends "${missing[@]}"
