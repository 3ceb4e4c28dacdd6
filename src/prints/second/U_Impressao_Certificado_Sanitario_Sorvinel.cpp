// Sanitary certificate of the Sorvinel firm on RDprint1, set to 44 lines and 94 columns:
// 10 item lines from line 12 with the document block on every page and "CONTINUA..."
// below the last row of every page but the last, mostly in the report's default font,
// the memo and the order's observation in up to three lines of 86 characters, and the
// company's billing date without a date in the edit.
#include "prints/second/ImpressoesSegundaImpressora.h"
#include "prints/second/SegundaImpressora.h"

namespace korvo {

namespace {

const TLayoutSegunda kLayout{
    .Componente = TComponente::RDprint1,
    .PresetEm = TComponente::RDprint1,
    .PresetLinhas = 44,
    .PresetColunas = 94,
    .PresetPitch = 1,
    .Consignatario = TConsignatario::Edit,
    .RemetenteDosEdits = true,
    .Data = TData::EditOuFaturamento,
    .PrimeiraLinha = 12,
    .LinhasItens = 10,
    .Item = {{.Coluna = 4, .Texto = "{DESCRICAO}", .Limite = 50},
             {.Coluna = 55, .Texto = "{PESO|,0.000}", .Largura = 10, .Fonte = 0},
             {.Coluna = 66, .Texto = "{QUANTIDADE|,0.00}", .Largura = 7, .Fonte = 0},
             {.Coluna = 78, .Texto = "{NATUREZA_VOLUME}", .Fonte = 0}},
    .Continua = TContinua::DepoisDoUltimoItem,
    .CelulaContinua = {.Coluna = 4, .Texto = "CONTINUA...", .Fonte = 0},
    .Asteriscos = TRegraAsteriscos::ObservacaoOuEspaco,
    .QuantidadeAsteriscos = 90, .ColunaAsteriscos = 3, .FonteAsteriscos = 0,
    .Observacao = {.Estrategia = TEstrategia::TresPedacos, .Texto = TTextoObservacao::MemoEObservacaoDoPedido,
                   .Largura = 86, .Coluna = 4, .Fonte = 0},
    .Rodape = Celulas({{{.Linha = 24, .Coluna = 12, .Texto = "{NOTAS}", .Fonte = 0},
                        {.Linha = 24, .Coluna = 45, .Campo = cpSerie, .Fonte = 0},
                        {.Linha = 24, .Coluna = 75, .Campo = cpGraus, .Fonte = 0},
                        {.Linha = 26, .Coluna = 18, .Campo = cpRemetente, .Fonte = 0},
                        {.Linha = 26, .Coluna = 56, .Campo = cpConsignatario, .Fonte = 0},
                        {.Linha = 27, .Coluna = 17, .Texto = "SORVINEL - SIF {SIF}", .Fonte = 0},
                        {.Linha = 28, .Coluna = 23, .Texto = "SORVINEL", .Fonte = 0},
                        {.Linha = 28, .Coluna = 56, .Campo = cpNomeEmpresa, .Fonte = 0},
                        {.Linha = 29, .Coluna = 18, .Texto = "{PLACA_VEICULO}", .Fonte = 0},
                        {.Linha = 29, .Coluna = 53, .Campo = cpDestino, .Fonte = 0},
                        {.Linha = 30, .Coluna = 24, .Campo = cpHoraLacre, .Fonte = 0, .Quando = ccHoraLacre},
                        {.Linha = 31, .Coluna = 13, .Texto = "{NUMERO_LACRE}", .Fonte = 0},
                        {.Linha = 32, .Coluna = 55, .Campo = cpViasTexto, .Fonte = 0, .Quando = ccVias},
                        {.Linha = 34, .Coluna = 47, .Texto = "{PONTO_EMBARQUE}", .Limite = 21}},
                       CelulasData(34, 66, 71, 89, false, 0)}),
};

} // namespace

void ImprimeCertificadoSanitarioSorvinel(TF_CertificadoInspecao** form) { ImprimeSegunda(form, kLayout); }

} // namespace korvo
