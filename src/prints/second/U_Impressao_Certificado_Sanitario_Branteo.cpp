// Sanitary certificates of the Branteo firm: the Branteo layout on RDprint1 (10 item
// lines) and the Branteo Para layout on RDprint2 (14 item lines), both from line 15 with
// the footer on every page and "CONTINUA..." beside the last row of every page but the
// last, sender and shipper after the company's inspection number, the observation of
// the memo and the order, and a temperature line. Both set RDprint2's pitch to 3.
#include "prints/second/ImpressoesSegundaImpressora.h"
#include "prints/second/SegundaImpressora.h"

namespace korvo {

namespace {


// What the two layouts share: the preset, the header and date rules and the text of
// the observation.
TLayoutSegunda Branteo() {
    return {.PresetPitch = 3,
            .Consignatario = TConsignatario::EditAparado,
            .RemetenteDosEdits = true,
            .SifEmpresaNoCabecalho = true,
            .EmbarcadorDoRemetente = true,
            .Data = TData::EditOuEmissao,
            .PrimeiraLinha = 15,
            .Continua = TContinua::UltimoItem,
            .Observacao = {.Texto = TTextoObservacao::MemoEObservacaoDoPedido}};
}

const TLayoutSegunda kBranteo = [] {
    TLayoutSegunda l = Branteo();
    l.Componente = TComponente::RDprint1;
    l.LinhasItens = 10;
    l.Item = CelulasItem(6, 68, 15, 92, 10, 110);
    l.Asteriscos = TRegraAsteriscos::MemoOuEspaco;
    l.QuantidadeAsteriscos = 73;
    l.ColunaAsteriscos = 6;
    l.Observacao.Estrategia = TEstrategia::PedacosIlimitados;
    l.Observacao.Coluna = 6;
    l.ColunaTemperatura = 6;
    l.Rodape = Celulas({CelulasTotais(25, 22, 52, 68, 15, 92, 10),
                        {{.Linha = 27, .Coluna = 90, .Campo = cpRemetente, .Transferencia = "edtRemetente"},
                         {.Linha = 28, .Coluna = 28, .Texto = "{NOME_FANTASIA} - S.I.F.: {SIF_EMPRESA}",
                          .Transferencia = "edtMarca"},
                         {.Linha = 28, .Coluna = 90, .Campo = cpConsignatario},
                         {.Linha = 29, .Coluna = 35, .Texto = "{ESTABELECIMENTO_ORIGEM}",
                          .Transferencia = "edtEstabelecimentoOrigem"},
                         {.Linha = 29, .Coluna = 90, .Campo = cpEmbarcador, .Transferencia = "edtEmbarcador"},
                         {.Linha = 30, .Coluna = 52, .Texto = "{PLACA_VEICULO}"},
                         {.Linha = 30, .Coluna = 90, .Campo = cpDestino},
                         {.Linha = 31, .Coluna = 35, .Campo = cpHoraLacre, .Quando = ccHoraLacre},
                         {.Linha = 31, .Coluna = 90, .Texto = "{NUMERO_LACRE}"},
                         {.Linha = 33, .Coluna = 71, .Campo = cpVias, .Fonte = 0, .Quando = ccVias},
                         {.Linha = 35, .Coluna = 54, .Texto = "{PONTO_EMBARQUE}", .Limite = 21, .Fonte = 16,
                          .Transferencia = "edtPontoEmbarque"}},
                        CelulasData(35, 92, 102, 132, false)});
    return l;
}();

const TLayoutSegunda kBranteoPara = [] {
    TLayoutSegunda l = Branteo();
    l.LinhasItens = 14;
    l.Item = CelulasItem(4, 66, 15, 85, 10, 108);
    l.CelulaContinua.Coluna = 122;
    l.Asteriscos = TRegraAsteriscos::ObservacaoOuEspaco;
    l.QuantidadeAsteriscos = 73;
    l.ColunaAsteriscos = 4;
    l.Observacao.Estrategia = TEstrategia::TresPedacos;
    l.Observacao.Coluna = 4;
    l.Observacao.GrausAposTerceiro = true;
    l.ColunaTemperatura = 4;
    l.Rodape = Celulas({CelulasTotais(30, 23, 53, 66, 15, 85, 10),
                        {{.Linha = 32, .Coluna = 88, .Campo = cpRemetente, .Transferencia = "edtRemetente"},
                         {.Linha = 33, .Coluna = 88, .Campo = cpConsignatario},
                         {.Linha = 34, .Coluna = 36, .Texto = "{ESTABELECIMENTO_ORIGEM}",
                          .Transferencia = "edtEstabelecimentoOrigem"},
                         {.Linha = 34, .Coluna = 88, .Campo = cpEmbarcador, .Transferencia = "edtEmbarcador"},
                         {.Linha = 35, .Coluna = 50, .Texto = "{PLACA_VEICULO}"},
                         {.Linha = 35, .Coluna = 88, .Campo = cpDestino},
                         {.Linha = 36, .Coluna = 35, .Campo = cpHoraLacre, .Quando = ccHoraLacre},
                         {.Linha = 36, .Coluna = 88, .Texto = "{NUMERO_LACRE}"}},
                        CelulasData(40, 75, 98, 125, true)});
    return l;
}();

} // namespace

void ImprimeCertificadoSanitarioBranteo(TF_CertificadoInspecao** form) { ImprimeSegunda(form, kBranteo); }
void ImprimeCertificadoSanitarioBranteoPara(TF_CertificadoInspecao** form) { ImprimeSegunda(form, kBranteoPara); }

} // namespace korvo
