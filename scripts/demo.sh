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
echo "== Full-page certificates and transit guides of the demo load 1 (two orders, pt_BR formats)"
numero=100
for doc in \
  certificado:ex_impressao_certificado_sanitario_drumeta \
  certificado:ex_impressao_certificado_sanitario_drumeta_lusqueira \
  certificado:ex_impressao_certificado_sanitario_drumeta_pesvalo \
  certificado:ex_ImpressaoCertificadoSanitarioDrumetaTarvena \
  certificado:ex_impressao_certificado_sanitario_quelvis \
  certificado:ex_impressao_certificado_sanitario_zulmeto \
  guia:ex_impressao_guia_transito_vintaro \
  guia:ex_impressao_guia_transito_drumeta \
  guia:ex_impressao_guia_transito_drumeta_lusqueira \
  guia:ex_ImpressaoGuiaTransitoDrumetaTarvena; do
  numero=$((numero + 1))
  tipo=1; [ "${doc%%:*}" = guia ] && tipo=0
  LC_ALL=pt_BR.UTF-8 "$HOST" --socket "$SOCK" print "${doc#*:}" --romaneio 1 --certificado "$numero" \
    --documento "$tipo" --vias 2 --hora-lacre 17:30 --observacao "Carga conferida na expedicao." \
    --saida "$OUT/certificados" 2>&1 | tee -a "$OUT/certificados.txt"
done

echo
echo "== Bank slips: remittances of banks 341, 653 and 104 (CNAB 400 and 240), the banks' answers and the return reports"
"$HOST" boleto-demo "$OUT/boleto" | tee "$OUT/boleto.txt"

echo
echo "== Bank slips on paper: the PDF of a slip of each of the 28 banks and of one of bank 399 without registration"
"$HOST" boleto-pdf "$OUT/boletos" | tee "$OUT/boletos.txt"

echo
echo "The demo wrote its files into: $OUT"
