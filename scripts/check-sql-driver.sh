#!/usr/bin/env bash
# The Qt SQL driver is a plug-in loaded at run time: make sure the one the stand-in
# database needs is installed, with a clear message otherwise.
set -euo pipefail
plugdir=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null || echo /usr/lib/x86_64-linux-gnu/qt6/plugins)
if [ ! -f "$plugdir/sqldrivers/libqsqlmysql.so" ]; then
  echo "The Qt MySQL/MariaDB SQL driver is missing ($plugdir/sqldrivers/libqsqlmysql.so)." >&2
  echo "Install the package libqt6sql6-mysql (scripts/install-packages.sh does)." >&2
  exit 1
fi
if ldd "$plugdir/sqldrivers/libqsqlmysql.so" | grep -q 'not found'; then
  echo "The Qt MySQL/MariaDB SQL driver cannot load:" >&2
  ldd "$plugdir/sqldrivers/libqsqlmysql.so" | grep 'not found' >&2
  exit 1
fi
# The client library of 10.11.18 reads DATETIME values of prepared statements as empty
# through the Qt driver, and the library binds every statement: with it, dates would come
# back empty without a word. 10.11.19 (bookworm-security) reads them right.
ver=$(dpkg-query -W -f='${Version}' libmariadb3 2>/dev/null || true)
if [ -n "$ver" ] && dpkg --compare-versions "$ver" lt "1:10.11.19"; then
  echo "libmariadb3 $ver is installed; the library needs 1:10.11.19 or later: the client library of" >&2
  echo "10.11.18 reads dates of prepared statements as empty." >&2
  echo "Get it from the Debian security updates (as root):" >&2
  echo "  echo 'deb http://deb.debian.org/debian-security bookworm-security main' > /etc/apt/sources.list.d/security.list" >&2
  echo "  apt-get update && apt-get install --only-upgrade libmariadb3" >&2
  exit 1
fi
