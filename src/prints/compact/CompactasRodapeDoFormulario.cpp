// The compact prints that end their pages with a footer operation of the certificate
// form: the Falquete certificate and the Gelvano, Falquete and Tarvena guides. Their
// item columns include the column shift; the footers follow the form's own offset.
// The print clears the form's page totals at the start and at a page break, so that under
// METODO_C a page or a document without rows shows 0.
#include "prints/compact/Compacta.h"
#include "prints/compact/ImpressoesCompactas.h"

namespace korvo {

namespace {

TGeometriaCompacta GeometriaFalquete(int deslocamento) {
    return {.PrimeiraLinha = 12, .LinhasItens = 10,
            .ColDescricao = 20, .ColPeso = 98, .ColQuantidade = 117, .ColEmbalagem = 137,
            .LarguraQuantidade = 12, .Deslocamento = deslocamento,
            .ColContinua = 140, .ColFinalizado = 140, .ColFechamento = 15, .ColObservacao = 15};
}

constexpr TQuebraCompacta kContinuaNaUltima{.Continua = TContinua::NaUltimaLinha};

// The certificate moves its own cells 10 columns to the left under METODO_C.
const TLayoutCompacto kCertificadoFalquete{
    .Escolha = TEscolhaGeometria::PeloMetodo,
    .Geometria = GeometriaFalquete(0),
    .Segunda = GeometriaFalquete(-10),
    .Sql = {.Pedidos = TPedidosDoDocumento::ListaIn, .TagSelecao = "/*PRG# 6111*/"},
    .TipoRodape = TTipoRodape::DoFormulario,
    .RodapeDoFormulario = TRodapeDoFormulario::CertificadoFalquete,
    .QuebraItens = kContinuaNaUltima,
    .QuebraFechamento = kContinuaNaUltima,
    .QuebraObservacao = kContinuaNaUltima,
    .ZeraTotaisDoFormulario = true,
    .FinalizadoComLinhas = 10,
    .Fechamento = true,
    .LimiteFechamento = 10,
    .AsteriscosFechamento = 89,
    .Observacao = TObservacao::TresPedacos,
    .Corte = {.Largura = 126},
};

TLayoutCompacto LayoutGuia(int primeira, int linhas, TRodapeDoFormulario rodape, TCabecalho cabecalho, int asteriscos) {
    return {
        .Geometria = {.PrimeiraLinha = primeira, .LinhasItens = linhas,
                      .ColDescricao = 10, .ColPeso = 68, .ColQuantidade = 92, .ColEmbalagem = 108,
                      .ColFechamento = 8, .ColRotuloMemo = 6},
        .Cabecalho = cabecalho,
        .TipoRodape = TTipoRodape::DoFormulario,
        .RodapeDoFormulario = rodape,
        .UnidadeFalqueteComDadosSemFrete = true,
        .ZeraTotaisDoFormulario = true,
        .Fechamento = true,
        .LimiteFechamento = linhas,
        .AsteriscosFechamento = asteriscos,
        .Observacao = TObservacao::LinhasDoMemo,
    };
}

const TLayoutCompacto kGuiaGelvano =
    LayoutGuia(11, 12, TRodapeDoFormulario::GuiaGelvano, TCabecalho::PrimeiraLinha, 73);
const TLayoutCompacto kGuiaFalquete =
    LayoutGuia(13, 9, TRodapeDoFormulario::GuiaFalquete, TCabecalho::EditComoDigitado, 76);

// One page of 12 item lines (15 to 26): rows, the closing line and memo lines past line 26
// go on a new page behind the Tarvena footer, which begins at line 27.
const TLayoutCompacto kGuiaTarvena{
    .Geometria = {.PrimeiraLinha = 15, .LinhasItens = 12,
                  .ColDescricao = 7, .ColPeso = 80, .ColQuantidade = 101, .ColEmbalagem = 117,
                  .ColFechamento = 6, .ColRotuloMemo = 6},
    .Cabecalho = TCabecalho::EditAparado,
    .TipoRodape = TTipoRodape::DoFormulario,
    .RodapeDoFormulario = TRodapeDoFormulario::GuiaTarvena,
    .ZeraTotaisDoFormulario = true,
    .Fechamento = true,
    .LimiteFechamento = 9,
    .AsteriscosFechamento = 73,
    .Observacao = TObservacao::LinhasDoMemo,
    .MemoComObservacaoDoPedido = true,
};

} // namespace

void ImprimeCertificadoSanitarioFalquete(TF_CertificadoInspecao** form) { ImprimeCompacto(form, kCertificadoFalquete); }
void ImprimeGuiaTransitoGelvano(TF_CertificadoInspecao** form) { ImprimeCompacto(form, kGuiaGelvano); }
void ImprimeGuiaTransitoFalquete(TF_CertificadoInspecao** form) { ImprimeCompacto(form, kGuiaFalquete); }
void ImprimeGuiaTransitoTarvena(TF_CertificadoInspecao** form) { ImprimeCompacto(form, kGuiaTarvena); }

} // namespace korvo
