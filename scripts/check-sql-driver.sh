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
# through the Qt driver; 10.11.19 (bookworm-security) reads them right.
ver=$(dpkg-query -W -f='${Version}' libmariadb3 2>/dev/null || true)
if [ -n "$ver" ] && dpkg --compare-versions "$ver" lt "1:10.11.19"; then
  echo "warning: libmariadb3 $ver is older than 10.11.19: dates read from the database may come back empty." >&2
  echo "         Enable bookworm-security in the apt sources and upgrade libmariadb3." >&2
fi
