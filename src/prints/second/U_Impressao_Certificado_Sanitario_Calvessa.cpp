// Sanitary certificate of the Calvessa firm: one certificate per invoice of the orders
// under IN-list key 0 on RDprint2, 12 item lines from line 11, the invoice's observation
// block reserved at the foot of the item area, the plant rule and the override edits
// for the header, and the server's date without a date in the edit.
#include "prints/second/ImpressoesSegundaImpressora.h"
#include "prints/second/SegundaImpressora.h"

namespace korvo {

namespace {

const TLayoutSegunda kLayout{
    .Relatorio = TRelatorio::PorNotaComDados,
    .AgrupaPorNota = true,
    .Consignatario = TConsignatario::Edit,
    .RemetenteDosEdits = true,
    .RegraDaPlanta = true,
    .Data = TData::EditOuServidor,
    .PrimeiraLinha = 11,
    .LinhasItens = 12,
    .Item = CelulasItem(9, 76, 15, 97, 10, 110),
    .Continua = TContinua::LinhaAtual,
    .Asteriscos = TRegraAsteriscos::SemObservacao,
    .QuantidadeAsteriscos = 126, .ColunaAsteriscos = 9, .FonteAsteriscos = 64,
    .Observacao = {.Estrategia = TEstrategia::BlocoReservado, .Texto = TTextoObservacao::MemoEObservacaoDaLinha,
                   .Largura = 126, .Coluna = 9, .PorNota = true},
    .Rodape = RodapeCertificado(97, {.Linha = 26, .Coluna = 86, .Campo = cpRemetente},
                                {.Linha = 28, .Coluna = 86, .Campo = cpEmbarcador}),
};

} // namespace

void ImprimeCertificadoSanitarioCalvessa(TF_CertificadoInspecao** form) { ImprimeSegunda(form, kLayout); }

} // namespace korvo
