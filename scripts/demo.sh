#!/usr/bin/env bash
# The demo: a batch run of korvo-host against the demo data of the private database.
# It writes what it makes into the output folder and says where.
#   scripts/demo.sh BUILD_DIR [OUTPUT_DIR]
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=${1:?build folder}
OUT=${2:-$ROOT/demo-output}
export KORVO_DB_DIR=${KORVO_DB_DIR:-$ROOT/.db}
SOCK=$(bash "$ROOT/scripts/db.sh" socket)
export KORVO_DB_SOCKET=$SOCK

# The server is stopped on every exit.
trap 'bash "$ROOT/scripts/db.sh" stop' EXIT
bash "$ROOT/scripts/db.sh" restart-fresh

mkdir -p "$OUT"
HOST=$BUILD/bin/korvo-host

echo "== Handshake: the library takes over the host's connection (language 2, company 1)"
"$HOST" --socket "$SOCK" --language 2 --company 1 sync | tee "$OUT/handshake.txt"

echo
echo "The demo wrote its files into: $OUT"
