/*
 * Prints one full-page certificate or guide by walking the form's open report query once and
 * writing each text at a line and column from the variant's layout. The product check comes first:
 * it can abort the print, and its result picks the geometry that the reservation and the rows
 * depend on. The row loop and the closing loop share the line counter, the row counter, the
 * reservation and the observation text, which shrinks as pieces are cut from it. Page breaks and
 * the end of the print use the same footer method, with totals gathered since the last break.
 */
#include "prints/full/FolhaCheia.h"

#include "common/Rotinas.h"
#include "platform/db/Query.h"
#include "platform/report/RDprint.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "prints/kit/PassosImpressao.h"
#include "prints/kit/U_CertificadoInspecao.h"

#include <memory>

namespace korvo {

namespace {

constexpr int kFonte = frNormal;
// The cap keeps N - b positive, which the row loop needs to reach its observation step. The
// Zulmeto not-edible page, with 11 item lines, still has 3 rows before a full reservation of 8.
constexpr int kMaximoLinhasReservadas = 8;

TSqlImpressao SqlDe(const TLayoutFolhaCheia& layout) {
    return {.Forma = layout.EstiloSql == TEstiloSql::Guia ? TFormaSql::Plana : TFormaSql::Recuada,
            .Pedidos = TPedidosDoDocumento::PedidoDaLinha,
            .TagVerificacao = layout.TagVerificacao,
            .TagSelecao = layout.TagSelecao,
            .TagAtualizacao = layout.TagAtualizacao};
}

// One object serves one print: the counters and totals start from their initializers and Executa
// does not clear them first. It holds references to the form and the layout, so both must outlive
// the call.
class TImpressaoFolhaCheia {
public:
    TImpressaoFolhaCheia(TF_CertificadoInspecao& form, const TLayoutFolhaCheia& layout)
        : f(form), lay(layout), sql(SqlDe(layout)), carimbo(sql), rd(*form.RDprint1), q(*form.Q_Relatorio) {}

    void Executa();

private:
    void AplicaPreset();
    void ValoresDoCabecalho();
    QString MontaObservacao() const;
    void Reserva(const QString& texto);
    void Carimba() { carimbo.Carimba(f, TipoDocumento(f)); }
    void LinhaItem();
    void ImprimePedaco();
    void Preenche();
    void Quebra(TRodape tipo);
    void Rodape(TRodape tipo);
    void Escreve(int linha, int coluna, const QString& texto) { rd.ImpF(linha, coluna, texto, kFonte, clNone); }
    QString Campo(const QString& nome) const { return q.FieldByName(nome)->AsString(); }

    TF_CertificadoInspecao& f;
    const TLayoutFolhaCheia& lay;
    // Must stay declared before carimbo, which is constructed from it: members are initialized in
    // declaration order.
    const TSqlImpressao sql;
    TCarimboLotes carimbo;
    TRDprint& rd;
    TQuery& q;

    bool comestivel = false;
    const TGeometria* g = nullptr;
    int F = 0, N = 0;
    QString consignatario, embarcador, remetente;
    TDateTime emissao = 0;
    QString observacao;
    int b = 0;   // reserved observation lines
    int e = 0;   // last filler line
    int c = 0;   // rows printed
    int L = 0;   // current line
    double quantidadePagina = 0, pesoPagina = 0;
};

void TImpressaoFolhaCheia::Executa() {
    if (lay.PresetAntesDaVerificacao) AplicaPreset();
    comestivel = VerificaProdutos(f, sql) == 1;
    if (lay.PresetDepoisDaVerificacao) AplicaPreset();
    g = comestivel ? &lay.Comestivel : &lay.NaoComestivel;
    F = g->PrimeiraLinha;
    N = g->LinhasItens;
    L = F;

    q.First();
    ValoresDoCabecalho();
    observacao = MontaObservacao();
    Reserva(observacao);
    // The query still stands on its first row here, so a guide stamps that row's batches and no
    // others.
    if (lay.CarimboUmaVezPorImpressao) Carimba();

    while (!q.Eof()) {
        ++c;
        if (!lay.CarimboUmaVezPorImpressao) Carimba();
        // c counts rows over the whole print and is not reset at a break, so only the first page
        // gives up lines to the reservation; later pages take up to N rows. The break comes before
        // the row is written, so a full last page does not open an empty one.
        if (c + b > N && L - F == N) Quebra(TRodape::QuebraDeItens);
        LinhaItem();
        q.Next();
        ++L;
        f.VerificaDiversos();
        if (!observacao.isEmpty() && c == N - b)
            while (!observacao.isEmpty() && L - F < N) {
                ImprimePedaco();
                ++L;
            }
    }

    // When the rows end exactly at N - b, the loop above has just begun the text, and rebuilding
    // it would print those pieces twice; the closing loop carries on with what is left. For any
    // other count the text is built afresh.
    if (c != N - b) {
        observacao = MontaObservacao();
        // Nothing was reserved for the first row's text: reserve for the text built now.
        if (b == 0 && !observacao.isEmpty()) Reserva(observacao);
    }
    while (!observacao.isEmpty() || L - F < N) {
        if (L - F == N && !observacao.isEmpty()) Quebra(TRodape::QuebraDeObservacao);
        if (L - F < N && L <= e) {
            Preenche();
            ++L;
        }
        if (L > e && L - F < N) {
            ImprimePedaco();
            ++L;
        }
    }
    Rodape(TRodape::Final);
}

void TImpressaoFolhaCheia::AplicaPreset() {
    rd.SetTamanhoQteLinhas(lay.PresetLinhas);
    rd.SetTamanhoQteColunas(lay.PresetColunas);
    rd.SetEspacamento(static_cast<quint8>(lay.PresetEspacamento));
    rd.SetPitch(static_cast<quint8>(lay.PresetPitch));
}

// Needs the query on its first row and comestivel already set, because the company's fixed shipper
// applies to not-edible products only. An edit holding only blanks counts as empty, but text that
// is taken keeps its own spaces.
void TImpressaoFolhaCheia::ValoresDoCabecalho() {
    const auto valor = [this](const QLineEdit* edit, const char* coluna) {
        return Trim(edit->text()).isEmpty() ? Campo(QLatin1String(coluna)) : edit->text();
    };
    consignatario = valor(f.edit_consignatario, "CONSIGNATARIO");
    embarcador.clear();
    bool embarcadorFixo = false;
    if (!comestivel && !lay.EmbarcadorNaoComestivel.empty()) {
        const int empresa = q.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger();
        for (const TEmbarcadorDaEmpresa& firma : lay.EmbarcadorNaoComestivel)
            if (firma.CodigoEmpresa == empresa) {
                embarcador = QString::fromUtf8(firma.Embarcador);
                embarcadorFixo = true;
            }
    }
    if (!embarcadorFixo) embarcador = valor(f.edit_embarcador, "EMBARCADOR");
    remetente = lay.RemetenteFixo ? QString::fromUtf8(lay.RemetenteFixo) : valor(f.edit_remetente, "REMETENTE");
    const TDateTime doEdit = f.edit_data_emissao->Date();
    if (doEdit > 0)
        emissao = doEdit;
    else
        emissao = lay.DataEmissaoHojeSemEdit ? Date() : q.FieldByName(QStringLiteral("DATA_EMISSAO"))->AsDateTime();
}

QString TImpressaoFolhaCheia::MontaObservacao() const {
    return ObservacaoDoMemoEDoPedido(f.Memo1->Text(), Campo(QStringLiteral("OBSERVACAO_CERTIFICADO")), !lay.MemoSemAparar);
}

// Sets b and e together, as the closing loop relies on both. With F = 16, N = 18 and 250
// characters at width 120, b is 3 and e is 30.
void TImpressaoFolhaCheia::Reserva(const QString& texto) {
    b = LinhasReservadas(static_cast<int>(texto.size()), lay.LarguraObservacao);
    e = F + N - 1 - b;
}

void TImpressaoFolhaCheia::LinhaItem() {
    const double peso = q.FieldByName(QStringLiteral("PESO"))->AsFloat();
    const double quantidade = q.FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat();
    Escreve(L, g->ColDescricao, Campo(QStringLiteral("DESCRICAO")));
    Escreve(L, g->ColPeso, AlinhaDireita(FormatFloat(QStringLiteral(",0.000"), peso), 15));
    Escreve(L, g->ColQuantidade, AlinhaDireita(FormatFloat(QStringLiteral(",0.00"), quantidade), 10));
    Escreve(L, g->ColEmbalagem, Campo(QStringLiteral("NATUREZA_VOLUME")));
    quantidadePagina += quantidade;
    pesoPagina += peso;
}

// Cuts the next piece off observacao. The closing loop also calls it after the text has run out,
// to move past the remaining reserved lines.
void TImpressaoFolhaCheia::ImprimePedaco() {
    Escreve(L, g->ColObservacao, CortaPedaco(observacao, {.Largura = lay.LarguraObservacao}));
}

void TImpressaoFolhaCheia::Preenche() {
    Escreve(L, g->ColObservacao, ReplicaCaractere(QLatin1Char('x'), lay.LarguraObservacao));
}

// The footer must come before NovaPagina and before the totals are cleared, since it prints them
// on the page being closed.
void TImpressaoFolhaCheia::Quebra(TRodape tipo) {
    Rodape(tipo);
    L = F;
    rd.NovaPagina();
    quantidadePagina = 0;
    pesoPagina = 0;
}

void TImpressaoFolhaCheia::Rodape(TRodape tipo) {
    int dadosEmpresa = 0;
    const auto escreve = [&](TCelulaRodape celula, const QString& texto, bool doEdit = false) {
        TPosicao p = g->Rodape[celula];
        // When several deviations match a cell, the last in the list decides the column; the line
        // does not change.
        for (const TDesvioColuna& d : lay.Desvios) {
            if (d.Comestivel != comestivel || d.Rodape != tipo || d.Celula != celula) continue;
            if (d.Condicao == TCondicaoDesvio::Sempre || (d.Condicao == TCondicaoDesvio::SemTextoDoEdit && !doEdit) ||
                (d.Condicao == TCondicaoDesvio::ComDadosDaEmpresa && dadosEmpresa == 1))
                p.Coluna = d.Coluna;
        }
        Escreve(p.Linha, p.Coluna, texto);
    };
    const bool transferencia = f.CheckBox2->isChecked();

    escreve(crNotas, f.edit_notas->text().isEmpty() ? Campo(QStringLiteral("NOTAS")) : f.edit_notas->text());
    escreve(crSerie, f.edSerie->text());
    escreve(crPesoPagina, AlinhaDireita(FormatFloat(QStringLiteral(",0.000"), pesoPagina), 15));
    escreve(crQuantidadePagina, AlinhaDireita(FormatFloat(QStringLiteral(",0.00"), quantidadePagina), 10));
    if (f.edGrau1->text() != QLatin1String("0"))
        escreve(crGraus, f.edGrau1->text() + QLatin1Char(' ') + f.edGrau2->text());
    escreve(crPontoEmbarque, transferencia ? f.edtPontoEmbarque->text() : Campo(QStringLiteral("PONTO_EMBARQUE")));
    escreve(crRemetente, transferencia ? f.edtRemetente->text() : remetente);
    escreve(crMarca, transferencia ? f.edtMarca->text() : Campo(QStringLiteral("MARCA")));
    {
        const bool doEdit = !f.edit_consignatario->text().isEmpty();
        QString texto = doEdit ? f.edit_consignatario->text() : f.bDiversos ? QStringLiteral("DIVERSOS") : consignatario;
        // The cut applies to the edit's text and to the header value, but not to DIVERSOS.
        if (lay.LimiteConsignatario > 0 && (doEdit || !f.bDiversos)) texto = texto.left(lay.LimiteConsignatario);
        escreve(crConsignatario, texto, doEdit);
    }
    {
        QString origem;
        if (transferencia)
            origem = f.edtEstabelecimentoOrigem->text();
        else if (const QString daLinha = Campo(QStringLiteral("ESTABELECIMENTO_ORIGEM")); !daLinha.isEmpty())
            origem = daLinha;
        else if (lay.OrigemComEdtSIF && !Trim(f.EdtSIF->text()).isEmpty())
            origem = QStringLiteral("SIF - ") + f.EdtSIF->text();
        else
            origem = QStringLiteral("SIF - ") + Campo(QStringLiteral("SIF"));
        escreve(crOrigem, origem);
    }
    escreve(crEmbarcador, transferencia ? f.edtEmbarcador->text() : embarcador);
    escreve(crVeiculo, QStringLiteral("ROD: ") + Campo(QLatin1String(lay.ColunaVeiculo)));
    {
        const bool doEdit = !f.edit_destino->text().isEmpty();
        escreve(crDestino,
                doEdit ? f.edit_destino->text() : f.bDiversos ? QStringLiteral("DIVERSOS") : Campo(QStringLiteral("DESTINO")),
                doEdit);
    }
    const TDateTime horaLacre = f.RororiDateTimeEdit3->Time();
    if (horaLacre != 0)
        escreve(crHoraLacre, TimeToStr(horaLacre));
    else if (lay.HoraLacreZerada)
        escreve(crHoraLacre, QString::fromUtf8(lay.HoraLacreZerada));
    escreve(crNumeroLacre, Campo(QStringLiteral("NUMERO_LACRE")));
    if (f.edVias->Value() > 0) escreve(crVias, FormatFloat(QStringLiteral("00"), f.edVias->Value()));

    // ComDadosDaEmpresa deviations take effect only for cells written after this read, namely
    // city, day, month and year; until here dadosEmpresa is 0.
    dadosEmpresa = f.Q_Verifica_Imprime_Dados->FieldByName(QStringLiteral("IMPRIME_DADOS_CERTIFICADO"))->AsInteger();
    // The mask has one bit per footer kind: RodapesDeQuebra is 3, and the final footer tests bit
    // 4, so it keeps the emission date.
    const bool hoje = (g->HojeSemDadosEmpresa & (1 << int(tipo))) != 0 && dadosEmpresa != 1;
    const TDateTime data = hoje ? Date() : emissao;
    escreve(crCidade, AlinhaDireita(f.Q_Empresa->FieldByName(QStringLiteral("CIDADE"))->AsString(), 30));
    escreve(crDia, FormatDateTime(QStringLiteral("DD"), data));
    escreve(crMes, MesExtenso(static_cast<quint8>(DecodificaDataHora(data).Mes)));
    escreve(crAno, FormatDateTime(QLatin1String(lay.FormatoAno), data));
}

} // namespace

// Rounds up: at width 120, 120 characters give 1 line, 121 give 2, and 1000 would give 9 but are
// capped at 8. The width must be above 0, as it is the divisor.
int LinhasReservadas(int comprimento, int largura) {
    if (comprimento <= 0) return 0;
    return std::min((comprimento + largura - 1) / largura, kMaximoLinhasReservadas);
}

void ImprimeFolhaCheia(TF_CertificadoInspecao** form, const TLayoutFolhaCheia& layout) {
    TImpressaoFolhaCheia(**form, layout).Executa();
}

} // namespace korvo
