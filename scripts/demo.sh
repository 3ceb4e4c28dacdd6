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

# The library speaks Portuguese (language 1) unless KORVO_DEMO_LANGUAGE says otherwise
# (2 Spanish, 3 English).
LANGUAGE_ID=${KORVO_DEMO_LANGUAGE:-1}

echo "== Handshake: the library takes over the host's connection (language $LANGUAGE_ID, company 1)"
"$HOST" --socket "$SOCK" --language "$LANGUAGE_ID" --company 1 sync | tee "$OUT/handshake.txt"

echo
# Prints each "certificado:EXPORT" or "guia:EXPORT" given for the demo load 1 into the
# folder $OUT/$1, each with the next document number.
numero=100
imprime() {
  local pasta=$1 doc tipo
  shift
  : > "$OUT/$pasta.txt"
  for doc in "$@"; do
    numero=$((numero + 1))
    tipo=1; [ "${doc%%:*}" = guia ] && tipo=0
    LC_ALL=pt_BR.UTF-8 "$HOST" --socket "$SOCK" --language "$LANGUAGE_ID" print "${doc#*:}" --romaneio 1 --certificado "$numero" \
      --documento "$tipo" --vias 2 --hora-lacre 17:30 --observacao "Carga conferida na expedicao." \
      --saida "$OUT/$pasta" | tee -a "$OUT/$pasta.txt"
  done
}

echo "== Full-page certificates and transit guides of the demo load 1 (two orders, pt_BR formats)"
imprime certificados \
  certificado:ex_impressao_certificado_sanitario_drumeta \
  certificado:ex_impressao_certificado_sanitario_drumeta_lusqueira \
  certificado:ex_impressao_certificado_sanitario_drumeta_pesvalo \
  certificado:ex_ImpressaoCertificadoSanitarioDrumetaTarvena \
  certificado:ex_impressao_certificado_sanitario_quelvis \
  certificado:ex_impressao_certificado_sanitario_zulmeto \
  guia:ex_impressao_guia_transito_vintaro \
  guia:ex_impressao_guia_transito_drumeta \
  guia:ex_impressao_guia_transito_drumeta_lusqueira \
  guia:ex_ImpressaoGuiaTransitoDrumetaTarvena

echo
echo "== Compact certificates and transit guides of the same load (two form models where the guide has them)"
: > "$OUT/certificados-compactos.txt"
for doc in \
  certificado:0:ex_impressao_certificado_sanitario_pelvora \
  guia:0:ex_ImpressaoGuiaTransitoPelvora \
  certificado:0:ex_impressao_certificado_sanitario_nordalfe \
  certificado:0:ex_impressao_certificado_sanitario_cresvilo_alimentos \
  guia:0:ex_impressao_guia_transito_nordalfe \
  guia:1:ex_impressao_guia_transito_nordalfe \
  guia:0:ex_impressao_guia_transito_cresvilo_alimentos \
  guia:1:ex_impressao_guia_transito_cresvilo_alimentos \
  certificado:0:ex_impressao_certificado_sanitario_orlanta \
  guia:0:ex_impressao_guia_transito_orlanta \
  guia:0:ex_impressao_guia_transito_gelvano_trebisco \
  certificado:0:ex_impressao_certificado_sanitario_falquete \
  guia:0:ex_ImpressaoGuiaTransitoGelvano \
  guia:0:ex_impressao_guia_transito_falquete \
  guia:0:ex_impressao_guia_transito_tarvena; do
  numero=$((numero + 1))
  tipo=1; [ "${doc%%:*}" = guia ] && tipo=0
  rest=${doc#*:}; modelo=${rest%%:*}; nome=${rest#*:}
  prefixo=$nome; [ "$modelo" != 0 ] && prefixo=$nome-modelo2
  LC_ALL=pt_BR.UTF-8 "$HOST" --socket "$SOCK" --language "$LANGUAGE_ID" print "$nome" --romaneio 1 --certificado "$numero" \
    --documento "$tipo" --modelo "$modelo" --vias 2 --hora-lacre 17:30 --observacao "Carga conferida na expedicao." \
    --prefixo "$prefixo" --saida "$OUT/certificados-compactos" | tee -a "$OUT/certificados-compactos.txt"
done

echo
echo "== Stand-alone certificate and transit guide of typed items (company 1)"
: > "$OUT/avulsos.txt"
for nome in ex_impressao_certificado_sanitario_avulso_calvessa ex_impressao_guia_transito_avulso_calvessa; do
  LC_ALL=pt_BR.UTF-8 "$HOST" --socket "$SOCK" --language "$LANGUAGE_ID" --company 1 print-avulso "$nome" \
    --itens "10:512.4:24:CAIXAS;12:248.75:12:CAIXAS;14:300:15:PECAS" \
    --consignatario "Casa de Carnes Pampulha Ltda" --destino "Belo Horizonte - MG" --nota 88123 --lacre 0099887 \
    --transporte "PLACA: KGB1A23" --hora-lacre 18:10:00 --vias 03 \
    --observacao "Mercadoria transportada em veiculo frigorificado a -18 graus." \
    --saida "$OUT/avulsos" | tee -a "$OUT/avulsos.txt"
done

echo
echo "== Second-printer certificates and transit guides of the demo load 1 (each on its component and page)"
imprime segunda-impressora \
  certificado:ex_impressao_certificado_sanitario_calvessa \
  certificado:ex_impressao_certificado_sanitario_mirtaldonorte \
  guia:ex_impressao_guia_transito_calvessabrava \
  guia:ex_impressao_guia_transito_mirtaldo \
  certificado:ex_impressao_certificado_sanitario_mirtaldo \
  guia:ex_impressao_guia_transito_mirtaldonorte \
  guia:ex_impressao_guia_transito_solmarde \
  guia:ex_impressao_guia_transito_pradeso \
  certificado:ex_impressao_certificado_sanitario_sorvinel \
  certificado:ex_impressao_certificado_sanitario_branteo \
  certificado:ex_impressao_certificado_sanitario_branteo_para \
  guia:ex_impressao_guia_transito_branteo \
  guia:ex_impressao_guia_transito_branteo_para

echo
echo "== Bank slips: remittances of banks 341, 653 and 104 (CNAB 400 and 240), the banks' answers read back"
"$HOST" boleto-demo "$OUT/boleto" | tee "$OUT/boleto.txt"

echo
echo "== Bank slips on paper: the PDF of a slip of each of the 28 banks and of one of bank 399 without registration"
"$HOST" boleto-pdf "$OUT/boletos" | tee "$OUT/boletos.txt"

echo
echo "The demo wrote its files into: $OUT"
