/*
 * Prints one second-printer document from start to end, driven by a table of layout values.
 * Executa runs the steps in a fixed order: page preset, query, header values, memo, item rows,
 * closing lines, last footer. The steps share the line cursor L, the page totals and the query's
 * current row, so a step's result depends on what ran before it. Text made of cells goes through
 * Tabela, which works out the values afresh for each table, while observation and asterisk lines
 * go through Escreve. The functions after the class build the cell lists that layouts are made of.
 */
#include "prints/second/SegundaImpressora.h"

#include "common/Rotinas.h"
#include "common/U_KORVO.h"
#include "platform/db/Query.h"
#include "platform/report/RDprint.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "prints/kit/PassosImpressao.h"
#include "prints/kit/RegrasRodape.h"
#include "prints/kit/U_CertificadoInspecao.h"
#include "prints/second/ConsultasSegundaImpressora.h"

#include <optional>
#include <span>

namespace korvo {

namespace {

// The page breaks of a print; one footer cell is printed only in one of them.
enum class TQuebra { Itens, Nota, AntesDosAsteriscos, Observacao, Final };

// The state of a single print. It keeps references to the form, the layout, the report component
// and the query, so all of them must outlive it.
class TImpressaoSegunda {
public:
    // rd is bound through Componente, which reads f, so f has to stay declared before rd: members
    // are initialised in declaration order. Q_Relatorio and the chosen RDprint are dereferenced
    // here and must already exist.
    TImpressaoSegunda(TF_CertificadoInspecao& form, const TLayoutSegunda& layout)
        : f(form), lay(layout), rd(Componente(layout.Componente)), q(*form.Q_Relatorio),
          F(layout.PrimeiraLinha), N(layout.LinhasItens), L(layout.PrimeiraLinha) {}

    void Executa();

private:
    TRDprint& Componente(TComponente c) const { return c == TComponente::RDprint1 ? *f.RDprint1 : *f.RDprint2; }
    // Lines of the item area already taken on this page. With F = 10 and N = 12, L = 22 gives 12,
    // a full page.
    int Usadas() const { return L - F; }
    QString Campo(const QString& nome) const { return q.FieldByName(nome)->AsString(); }

    void AplicaPreset();
    void AbreRelatorio();
    void ValoresDoCabecalho();
    TDateTime DataDoDocumento() const;
    void JuntaMemo();
    QString TextoObservacao() const;
    void MontaBloco();

    void LinhaItem();
    void Quebra(TQuebra tipo, bool continua);
    void ImprimeBloco(bool preencheAteOFim);
    void Asteriscos();
    void ObservacaoFinal();
    void LinhasDoMemo();
    void PedacosDoMemo();
    void TresPedacos();
    void PedacosIlimitados();
    void Rodape(TQuebra tipo);

    void Escreve(int linha, int coluna, const QString& texto, int fonte) {
        EscreveTexto(rd, linha, coluna, texto, fonte);
    }
    // Runs a table of cells at that base line (0 for footers) with the print's values.
    void Tabela(std::span<const TCelulaRodape> celulas, int linhaBase, TQuebra tipo);
    TValoresRodape Valores() const;
    unsigned Condicoes(TQuebra tipo) const;

    TF_CertificadoInspecao& f;
    const TLayoutSegunda& lay;
    TRDprint& rd;
    TQuery& q;
    const int F, N;
    // The next free line, not the last one printed. Whoever writes at L advances it afterwards,
    // and Quebra sets it back to F.
    int L;
    int ultimoItem = 0;       // line of the last item row printed, 0 before any
    int linhasDaNota = 0;     // rows of the current invoice printed
    // Totals of the current page only: LinhaItem adds to them, and Quebra clears them once the
    // footer has printed them.
    double pesoPagina = 0, quantidadePagina = 0;
    QString consignatario, remetente, embarcador;
    TDateTime data = 0;
    QString bloco;            // the reserved observation block still to print
    // Lines that bloco needs, counted by MontaBloco; 0 means there is no observation text and the
    // row loop prints no block.
    int reservadas = 0;
    bool blocoNaPagina = false;   // the reserved block closes the current page
    double notaAtual = 0;
    // Set only while the footer of an invoice change is printed; when empty, cpNotas comes from
    // the current row.
    std::optional<QString> notasDoRodape;
    std::optional<TMemoDevolvido> memoDevolvido;   // the memo's text back, however the print ends
};

// The grid selection comes before the query is opened, and the header values need the first row.
// JuntaMemo must run before MontaBloco, because the block is built from the text then in Memo1.
void TImpressaoSegunda::Executa() {
    AplicaPreset();
    if (lay.SelecaoDaGrade) SelecionaPedidosDaGrade(f);
    AbreRelatorio();
    q.First();
    ValoresDoCabecalho();
    JuntaMemo();
    data = DataDoDocumento();
    MontaBloco();
    if (lay.AgrupaPorNota) notaAtual = q.FieldByName(QStringLiteral("NOTAS"))->AsFloat();

    while (!q.Eof()) {
        // Only neighbouring rows are compared, so the rows of an invoice must come together; an
        // invoice that came back later would start another page.
        if (lay.AgrupaPorNota && q.FieldByName(QStringLiteral("NOTAS"))->AsFloat() != notaAtual) {
            // The query already stands on the first row of the next invoice, so the number of the
            // one just finished is handed to the footer separately.
            notasDoRodape = FloatToStr(notaAtual);
            Quebra(TQuebra::Nota, false);
            notasDoRodape.reset();
            linhasDaNota = 0;
            notaAtual = q.FieldByName(QStringLiteral("NOTAS"))->AsFloat();
            // The block of the new invoice is built from its own order's observation.
            MontaBloco();
        }
        // The break waits until another row needs the space. A page filled exactly by the last row
        // is therefore not broken here, and no empty page follows it.
        if (Usadas() == N) Quebra(TQuebra::Itens, true);
        LinhaItem();
        ++linhasDaNota;
        ultimoItem = L;
        ++L;
        // Per page, the block starts when just its own lines are left: with N = 12 and reservadas
        // = 3, after the ninth row. Per invoice, it also starts after the invoice's last row,
        // recognised by comparing QTDE_ITEM_NOTA with the rows counted so far.
        if (lay.Observacao.Estrategia == TEstrategia::BlocoReservado && reservadas > 0 &&
            (Usadas() == N - reservadas ||
             (lay.Observacao.PorNota && q.FieldByName(QStringLiteral("QTDE_ITEM_NOTA"))->AsInteger() == linhasDaNota))) {
            ImprimeBloco(lay.Observacao.PorNota);
            blocoNaPagina = true;
            // Printing used up bloco, so it is built again for the next page while the query is
            // still on this row.
            MontaBloco();
        }
        q.Next();
        f.VerificaDiversos();
    }

    // The order matters: the asterisk line and the observation each move L on, and the temperature
    // line goes on the line they leave free. L is not advanced after it, since footer cells have
    // lines of their own.
    Asteriscos();
    ObservacaoFinal();
    if (lay.ColunaTemperatura > 0) {
        const TCelulaRodape temperatura{.Coluna = lay.ColunaTemperatura, .Campo = cpGraus, .Texto = "Temp.: "};
        Tabela({&temperatura, 1}, L, TQuebra::Final);
    }
    Rodape(TQuebra::Final);
    if (lay.LimpaDiversos) {
        f.bDiversosVerificado = false;
        f.bDiversos = false;
    }
    // Ends the memo's guard on the normal path. If an exception leaves Executa, destroying this
    // object ends it instead.
    memoDevolvido.reset();
}

// The preset may go to a component other than the one printed on. Lines and columns use 0 for
// "leave alone", but spacing and pitch use -1, because 0 is a value they can be set to.
void TImpressaoSegunda::AplicaPreset() {
    TRDprint& alvo = Componente(lay.PresetEm);
    if (lay.PresetLinhas > 0) alvo.SetTamanhoQteLinhas(lay.PresetLinhas);
    if (lay.PresetColunas > 0) alvo.SetTamanhoQteColunas(lay.PresetColunas);
    if (lay.PresetEspacamento >= 0) alvo.SetEspacamento(static_cast<quint8>(lay.PresetEspacamento));
    if (lay.PresetPitch >= 0) alvo.SetPitch(static_cast<quint8>(lay.PresetPitch));
}

void TImpressaoSegunda::AbreRelatorio() {
    switch (lay.Relatorio) {
    case TRelatorio::Host: break;
    case TRelatorio::PorNota: AbreRelatorioPorNota(q, false); break;
    case TRelatorio::PorNotaComDados: AbreRelatorioPorNota(q, true); break;
    case TRelatorio::Mirtaldo: {
        TQuery* consulta = &q;
        ReabreConsultaRelatorio(consulta);
        break;
    }
    }
}

void TImpressaoSegunda::ValoresDoCabecalho() {
    // A blank edit yields the column. Otherwise the edit's text is taken as typed, with its outer
    // blanks, which is what sets Edit apart from EditAparado.
    const auto doEdit = [this](const QLineEdit* edit, const QString& coluna) {
        return Trim(edit->text()).isEmpty() ? Campo(coluna) : edit->text();
    };
    switch (lay.Consignatario) {
    case TConsignatario::Linha: consignatario = Campo(QStringLiteral("CONSIGNATARIO")); break;
    case TConsignatario::Edit: consignatario = doEdit(f.edit_consignatario, QStringLiteral("CONSIGNATARIO")); break;
    case TConsignatario::EditAparado:
        consignatario = Trim(f.edit_consignatario->text()).isEmpty() ? Campo(QStringLiteral("CONSIGNATARIO"))
                                                                      : Trim(f.edit_consignatario->text());
        break;
    }
    const QString colunaEmbarcador = lay.EmbarcadorDoRemetente ? QStringLiteral("REMETENTE") : QStringLiteral("EMBARCADOR");
    // When the plant rule applies, its sender and shipper are final: the edits, the columns and
    // the SIF prefix below are all skipped. The consignee is already set by then.
    if (lay.RegraDaPlanta && RegraDaPlanta(Campo(QStringLiteral("REMETENTE")), remetente, embarcador)) return;
    if (lay.RemetenteDosEdits) {
        remetente = doEdit(f.edit_remetente, QStringLiteral("REMETENTE"));
        embarcador = doEdit(f.edit_embarcador, colunaEmbarcador);
    } else {
        remetente = Campo(QStringLiteral("REMETENTE"));
        embarcador = Campo(colunaEmbarcador);
    }
    // The prefix goes before whichever source was chosen, so SIF_EMPRESA "12" and sender "ABC"
    // give "12 - ABC".
    if (lay.SifEmpresaNoCabecalho) {
        const QString sif = Campo(QStringLiteral("SIF_EMPRESA")) + QStringLiteral(" - ");
        remetente = sif + remetente;
        embarcador = sif + embarcador;
    }
}

TDateTime TImpressaoSegunda::DataDoDocumento() const {
    const TDateTime doEdit = f.edit_data_emissao->Date();
    // A lambda, so that CODIGO_EMPRESA is read only by the rules that need the company; other
    // statements need not have the column.
    const auto empresa = [this] { return q.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value(); };
    switch (lay.Data) {
    case TData::Hoje: return Date();
    case TData::EditOuHoje: return doEdit > 0 ? doEdit : Date();
    case TData::EditOuServidor: return doEdit > 0 ? doEdit : DataHoraServidor();
    case TData::EditOuFaturamento: return doEdit > 0 ? doEdit : DataFaturamentoOuHoje(empresa());
    case TData::EditOuEmissao:
        return doEdit > 0 ? doEdit : q.FieldByName(QStringLiteral("DATA_EMISSAO"))->AsDateTime();
    case TData::EmissaoComFaturamento:
        return TemDataFaturamento(empresa()) ? q.FieldByName(QStringLiteral("DATA_EMISSAO"))->AsDateTime() : Date();
    }
    return Date();
}

void TImpressaoSegunda::JuntaMemo() {
    if (!lay.JuncaoMemo.Junta) return;
    const QString texto = f.Memo1->Text();
    // The guard takes the old text before the memo is changed. It is created even when the order
    // has no observation, so GuardaAparado applies to that case too.
    memoDevolvido.emplace(*f.Memo1, lay.JuncaoMemo.GuardaAparado ? Trim(texto) : texto);
    const QString doPedido = Campo(QStringLiteral("OBSERVACAO_CERTIFICADO"));
    if (Trim(doPedido).isEmpty()) return;
    f.Memo1->SetText(ObservacaoDoMemoEDoPedido(texto, doPedido, lay.JuncaoMemo.AparaMemo));
}

// Reads the memo and, for two of the choices, a query's current row. The result can change between
// calls as the query moves on, so callers ask again instead of keeping it.
QString TImpressaoSegunda::TextoObservacao() const {
    const QString memo = f.Memo1->Text();
    switch (lay.Observacao.Texto) {
    case TTextoObservacao::Memo: return Trim(memo);
    case TTextoObservacao::MemoEObservacaoDaLinha:
        return ObservacaoDoMemoEDoPedido(memo, Campo(QStringLiteral("OBSERVACAO_CERTIFICADO")), false);
    case TTextoObservacao::MemoEObservacaoDoPedido:
        return ObservacaoDoMemoEDoPedido(
            memo, f.Q_Pedidos->FieldByName(QStringLiteral("OBSERVACAO_CERTIFICADO"))->AsString(), false);
    }
    return {};
}

// Builds the block and rounds its length up to whole lines. With w = 126 and a text of 200
// characters, the block has 126 + 4 + 200 = 330 characters, and (330 + 125) / 126 gives 3 lines:
// the asterisks, "Obs:" with 122 characters, and the last 78. Largura must be above 0.
void TImpressaoSegunda::MontaBloco() {
    if (lay.Observacao.Estrategia != TEstrategia::BlocoReservado) return;
    const QString texto = TextoObservacao();
    const int w = lay.Observacao.Largura;
    bloco = ReplicaTexto(QStringLiteral("*"), w) + QStringLiteral("Obs:") + texto;
    reservadas = texto.isEmpty() ? 0 : static_cast<int>((bloco.size() + w - 1) / w);
}

void TImpressaoSegunda::LinhaItem() {
    Tabela(lay.Item, L, TQuebra::Itens);
    pesoPagina += q.FieldByName(QStringLiteral("PESO"))->AsFloat();
    // The column summed is chosen by the layout and need not be the one the item cells print.
    quantidadePagina += q.FieldByName(QLatin1String(lay.ColunaQuantidade))->AsFloat();
}

// Closes the page and opens the next. The footer must come before the totals are cleared, and
// "CONTINUA..." before NovaPagina, while L and ultimoItem still refer to the page being closed.
void TImpressaoSegunda::Quebra(TQuebra tipo, bool continua) {
    Rodape(tipo);
    if (continua && lay.Continua != TContinua::Nenhuma) {
        // With F = 10 and N = 12, a page full of items has L = 22 and ultimoItem = 21. The choices
        // differ more once observation lines follow the items, because those move L but not
        // ultimoItem.
        const int linha = lay.Continua == TContinua::LinhaAtual ? L
                          : lay.Continua == TContinua::UltimoItem ? ultimoItem
                                                                  : ultimoItem + 1;
        Tabela({&lay.CelulaContinua, 1}, linha, tipo);
    }
    rd.NovaPagina();
    blocoNaPagina = false;
    L = F;
    pesoPagina = 0;
    quantidadePagina = 0;
}

void TImpressaoSegunda::ImprimeBloco(bool preencheAteOFim) {
    const int w = lay.Observacao.Largura;
    // Each pass takes one piece off bloco, which is what ends the loop. When filling, passes go on
    // with an empty block and give lines of "X": 7 lines used of 12 and a block of 3 leave 2 such
    // lines.
    while (!bloco.isEmpty() || (preencheAteOFim && Usadas() < N)) {
        if (Usadas() >= N) Quebra(TQuebra::Observacao, true);
        Escreve(L, lay.Observacao.Coluna, CortaPedaco(bloco, {.Largura = w, .PreencheAntes = QLatin1Char('X')}),
                lay.Observacao.Fonte);
        ++L;
    }
}

void TImpressaoSegunda::Asteriscos() {
    const QString linha = ReplicaCaractere(QLatin1Char('*'), lay.QuantidadeAsteriscos);
    bool abre = false;
    switch (lay.Asteriscos) {
    case TRegraAsteriscos::Nenhuma: return;
    case TRegraAsteriscos::SemObservacao:
        // The line is only written below something already on the page, never as its first line.
        if (TextoObservacao().isEmpty() && Usadas() < N && L != F) {
            Escreve(L, lay.ColunaAsteriscos, linha, lay.FonteAsteriscos);
            ++L;
        }
        return;
    case TRegraAsteriscos::MemoOuEspaco: abre = f.Memo1->LineCount() >= 1; break;
    case TRegraAsteriscos::ObservacaoOuEspaco: abre = !TextoObservacao().isEmpty(); break;
    }
    // Without text to follow, a full page simply gets no asterisk line. With text, the page is
    // broken to make room for the observation.
    if (!abre && Usadas() >= N) return;
    if (Usadas() == N) Quebra(TQuebra::AntesDosAsteriscos, true);
    // After the break above L equals F, so the asterisks are left out at the top of the new page.
    if (L != F) {
        Escreve(L, lay.ColunaAsteriscos, linha, lay.FonteAsteriscos);
        ++L;
    }
}

void TImpressaoSegunda::ObservacaoFinal() {
    const TReescritaMemo& r = lay.ReescritaMemo;
    // Done before the strategies below, since they read Memo1. With 3 repetitions " ABC " becomes
    // "ABC X X X".
    if (r.Repeticoes > 0 && (!r.SoComTexto || !f.Memo1->Text().isEmpty())) {
        f.Memo1->SetText(Trim(f.Memo1->Text()) + ReplicaTexto(QStringLiteral(" X"), r.Repeticoes));
        f.Memo1->MantemLinhas(r.Linhas);
    }
    switch (lay.Observacao.Estrategia) {
    case TEstrategia::Nenhuma: return;
    case TEstrategia::BlocoReservado:
        // Per page: the block, then "X" lines, fill the last page, unless its block
        // already closes it.
        if (!lay.Observacao.PorNota && !TextoObservacao().isEmpty() && !(Usadas() >= N && blocoNaPagina))
            ImprimeBloco(true);
        return;
    case TEstrategia::TresPedacos: TresPedacos(); return;
    case TEstrategia::PedacosIlimitados: PedacosIlimitados(); return;
    case TEstrategia::LinhasDoMemo: LinhasDoMemo(); return;
    case TEstrategia::PedacosDoMemo: PedacosDoMemo(); return;
    }
}

void TImpressaoSegunda::LinhasDoMemo() {
    const TObservacao& o = lay.Observacao;
    const QStringList linhas = f.Memo1->Lines();
    for (int i = 0; i < linhas.size(); ++i) {
        if (Usadas() == N) Quebra(TQuebra::Observacao, true);
        // The label is repeated when a break has just put L back on the first line, so each page
        // of the observation carries it.
        if (i == 0 || L == F) Escreve(L, o.ColunaRotulo, QStringLiteral("OBS:"), o.FonteRotulo);
        const QString texto = o.Justifica ? Justifica(linhas[i], o.Largura) : linhas[i].left(o.Largura);
        Escreve(L, o.Coluna, QLatin1Char(' ') + texto, o.Fonte);
        ++L;
    }
}

// The memo's line count decides how many lines are taken, but their content is cut from the whole
// text by width, regardless of where the memo breaks its lines.
void TImpressaoSegunda::PedacosDoMemo() {
    const TObservacao& o = lay.Observacao;
    const int linhas = f.Memo1->LineCount();
    QString texto = f.Memo1->Text();
    int posicao = 1; // where the piece of this line starts in the memo's text
    for (int i = 0; i < linhas; ++i) {
        if (Usadas() == N) Quebra(TQuebra::Observacao, true);
        if (i == 0 || L == F) Escreve(L, o.ColunaRotulo, QStringLiteral("OBS:"), o.FonteRotulo);
        const QString pedaco = CortaPedaco(texto, {.Largura = o.Largura});
        // Piece starts are counted from 1. With Largura = 100 and LimitePedacos = 250, the pieces
        // at 1, 101 and 201 are printed and the one at 301 is not, though its line is still taken.
        // A limit of 0 prints no piece.
        if (posicao < o.LimitePedacos) Escreve(L, o.Coluna, pedaco, o.Fonte);
        posicao += o.Largura;
        ++L;
    }
}

void TImpressaoSegunda::TresPedacos() {
    const TObservacao& o = lay.Observacao;
    QString texto = TextoObservacao();
    for (int k = 0; k < 3 && !texto.isEmpty(); ++k) {
        if (Usadas() == N) Quebra(TQuebra::Observacao, true);
        Escreve(L, o.Coluna, CortaPedaco(texto, {.Largura = o.Largura}), o.Fonte);
        ++L;
        // The degrees follow a third piece only: with Largura = 126, a text of 300 characters gets
        // them and one of 200 does not.
        if (k == 2 && o.GrausAposTerceiro) {
            Escreve(L, o.Coluna, GrausDoFormulario(f), 64);
            ++L;
        }
    }
}

void TImpressaoSegunda::PedacosIlimitados() {
    const TObservacao& o = lay.Observacao;
    QString texto = TextoObservacao();
    // Tests the trimmed rest, so trailing blanks alone do not take up another line or page.
    while (!Trim(texto).isEmpty()) {
        if (Usadas() == N) Quebra(TQuebra::Observacao, true);
        Escreve(L, o.Coluna, CortaPedaco(texto, {.Largura = o.Largura}), o.Fonte);
        ++L;
    }
}

void TImpressaoSegunda::Rodape(TQuebra tipo) { Tabela(lay.Rodape, 0, tipo); }

// Values and conditions are collected on every call, so a table sees the totals, the current row
// and bDiversos as they are at that moment. The offset also starts from 0 for each table.
void TImpressaoSegunda::Tabela(std::span<const TCelulaRodape> celulas, int linhaBase, TQuebra tipo) {
    int deslocamento = 0;
    TContextoRodape ctx{rd, linhaBase, deslocamento, Condicoes(tipo), nullptr, &q, &f};
    ImprimeCelulas(celulas, Valores(), ctx);
}

unsigned TImpressaoSegunda::Condicoes(TQuebra tipo) const {
    unsigned c = 0;
    if (f.RororiDateTimeEdit3->Time() != 0) c |= ccHoraLacre;
    if (f.edVias->Value() > 0) c |= ccVias;
    // FindField is used because not every statement has to supply NUMERO_LACRE; a missing column
    // counts as no seal number.
    const TField* lacre = q.FindField(QStringLiteral("NUMERO_LACRE"));
    if (lacre && !lacre->AsString().isEmpty()) c |= ccNumeroLacre;
    if (f.CheckBox2->isChecked()) c |= ccTransferencia;
    if (f.bDiversos) c |= ccDiversos;
    if (tipo == TQuebra::AntesDosAsteriscos) c |= ccQuebraAsteriscos;
    return c;
}

TValoresRodape TImpressaoSegunda::Valores() const {
    const auto diversosOu = [this](const QString& valor) { return f.bDiversos ? QStringLiteral("DIVERSOS") : valor; };
    TValoresRodape v;
    v[cpNotas] = notasDoRodape ? *notasDoRodape : Campo(QStringLiteral("NOTAS"));
    v[cpSerie] = f.edSerie->text();
    v[cpGraus] = GrausDoFormulario(f);
    v[cpRemetente] = remetente;
    v[cpEmbarcador] = embarcador;
    v[cpConsignatario] = diversosOu(consignatario);
    v[cpDestino] = diversosOu(Campo(QStringLiteral("DESTINO")));
    v[cpHoraLacre] = TimeToStr(f.RororiDateTimeEdit3->Time());
    v[cpVias] = FormatFloat(QStringLiteral("00"), f.edVias->Value());
    v[cpViasTexto] = f.edVias->text();
    // Without an open company query, the two company values keep their default instead of being
    // read from a closed dataset.
    if (f.Q_Empresa->Active()) {
        v[cpNomeEmpresa] = f.Q_Empresa->FieldByName(QStringLiteral("NOME_EMPRESA"))->AsString();
        v[cpCidadeEmpresa] = f.Q_Empresa->FieldByName(QStringLiteral("CIDADE"))->AsString();
    }
    v.Peso = pesoPagina;
    v.Quantidade = quantidadePagina;
    v.Data = data;
    return v;
}

} // namespace

// The cells leave Linha unset, so they print on the base line that LinhaItem passes, which is L.
std::vector<TCelulaRodape> CelulasItem(int descricao, int peso, int larguraPeso, int quantidade, int larguraQuantidade,
                                       int embalagem) {
    return {{.Coluna = descricao, .Texto = "{DESCRICAO}"},
            {.Coluna = peso, .Texto = "{PESO|,0.000}", .Largura = larguraPeso},
            {.Coluna = quantidade, .Texto = "{QUANTIDADE|,0.00}", .Largura = larguraQuantidade},
            {.Coluna = embalagem, .Texto = "{NATUREZA_VOLUME}"}};
}

std::vector<TCelulaRodape> CelulasTotais(int linha, int notas, int serie, int peso, int larguraPeso, int quantidade,
                                         int larguraQuantidade) {
    return {{.Linha = linha, .Coluna = notas, .Campo = cpNotas},
            {.Linha = linha, .Coluna = serie, .Campo = cpSerie},
            {.Linha = linha, .Coluna = peso, .Campo = cpPeso, .Largura = larguraPeso},
            {.Linha = linha, .Coluna = quantidade, .Campo = cpQuantidade, .Largura = larguraQuantidade}};
}

std::vector<TCelulaRodape> CelulasData(int linha, int dia, int mes, int ano, bool quatroDigitos, int fonte) {
    return {{.Linha = linha, .Coluna = dia, .Campo = cpDia, .Fonte = fonte},
            {.Linha = linha, .Coluna = mes, .Campo = cpMes, .Fonte = fonte},
            {.Linha = linha, .Coluna = ano, .Campo = quatroDigitos ? cpAno4 : cpAno2, .Fonte = fonte}};
}

// Sender and shipper come in as whole cells, and their line and column are used as given; the
// other positions are fixed here, apart from the quantity column.
std::vector<TCelulaRodape> RodapeCertificado(int colunaQuantidade, const TCelulaRodape& remetente,
                                             const TCelulaRodape& embarcador) {
    return Celulas({CelulasTotais(24, 22, 52, 76, 15, colunaQuantidade, 10),
                    {{.Linha = 24, .Coluna = 116, .Campo = cpGraus},
                     remetente,
                     {.Linha = 27, .Coluna = 86, .Campo = cpConsignatario},
                     embarcador,
                     {.Linha = 29, .Coluna = 29, .Texto = "{MEIO_TRANSPORTE}"},
                     {.Linha = 29, .Coluna = 86, .Campo = cpDestino},
                     {.Linha = 30, .Coluna = 30, .Campo = cpHoraLacre},
                     {.Linha = 30, .Coluna = 86, .Texto = "{NUMERO_LACRE}"},
                     {.Linha = 31, .Coluna = 61, .Campo = cpVias}},
                    CelulasData(34, 76, 86, 126, false)});
}

// The destination moves from column 84 to 86 when "DIVERSOS" is printed. SeVazio supplies the SIF
// text when the row names no origin establishment.
std::vector<TCelulaRodape> RodapeGuia() {
    return Celulas({CelulasTotais(27, 18, 58, 76, 15, 96, 9),
                    {{.Linha = 27, .Coluna = 122, .Campo = cpGraus},
                     {.Linha = 29, .Coluna = 28, .Texto = "{PONTO_EMBARQUE}"},
                     {.Linha = 29, .Coluna = 84, .Campo = cpRemetente},
                     {.Linha = 31, .Coluna = 28, .Texto = "CARIMBO OFICIAL"},
                     {.Linha = 31, .Coluna = 84, .Campo = cpConsignatario},
                     {.Linha = 32, .Coluna = 35, .Texto = "{ESTABELECIMENTO_ORIGEM}", .SeVazio = "S.I.F {SIF}"},
                     {.Linha = 32, .Coluna = 86, .Campo = cpEmbarcador},
                     {.Linha = 34, .Coluna = 33, .Texto = "{MEIO_TRANSPORTE}"},
                     {.Linha = 34, .Coluna = 84, .Campo = cpDestino, .ColunaDiversos = 86},
                     {.Linha = 35, .Coluna = 35, .Campo = cpHoraLacre},
                     {.Linha = 35, .Coluna = 84, .Texto = "{NUMERO_LACRE} / S.I.F {SIF}"},
                     {.Linha = 37, .Coluna = 74, .Campo = cpVias}},
                    CelulasData(39, 98, 110, 128, true)});
}

// Gives access to a cell so that a variant can alter a shared footer. The first match wins, and a
// position not in the list throws, so a wrong coordinate does not pass unnoticed. The reference is
// valid only until the vector reallocates.
TCelulaRodape& CelulaEm(std::vector<TCelulaRodape>& celulas, int linha, int coluna) {
    for (TCelulaRodape& c : celulas)
        if (c.Linha == linha && c.Coluna == coluna) return c;
    throw Exception(QStringLiteral("Célula %1, %2 fora do rodapé").arg(linha).arg(coluna));
}

// Copies the cells and keeps their order, both between the lists and within each one.
std::vector<TCelulaRodape> Celulas(std::initializer_list<std::vector<TCelulaRodape>> listas) {
    std::vector<TCelulaRodape> r;
    for (const auto& l : listas) r.insert(r.end(), l.begin(), l.end());
    return r;
}

// Uses a fresh object for each print, so totals, cursor and block start clean. Both pointer levels
// of form must be valid, and the layout is read by reference until the print ends.
void ImprimeSegunda(TF_CertificadoInspecao** form, const TLayoutSegunda& layout) {
    TImpressaoSegunda(**form, layout).Executa();
}

} // namespace korvo
