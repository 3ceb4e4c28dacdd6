/*
 * Prints one compact document by walking the rows of a form's query and writing each at a line and
 * column of its report, under the control of a layout. Executa fixes the geometry and the header
 * values first, then prints rows, closing line, observation and last footer in that order. The
 * steps share the line counter L and the page totals, and a page break may come before a row, the
 * closing line or an observation line. The certificate form and the stand-alone form use the same
 * path; they differ in where header and footer values are read.
 */
#include "prints/compact/Compacta.h"

#include "common/Rotinas.h"
#include "common/U_KORVO.h"
#include "platform/db/Query.h"
#include "platform/report/RDprint.h"
#include "platform/rtl/SysUtils.h"
#include "prints/kit/RegrasRodape.h"
#include "prints/kit/U_CertificadoInspecao.h"
#include "prints/kit/U_CertificadoInspecaoAvulsa.h"

#include <algorithm>
#include <optional>

namespace korvo {

namespace {

constexpr int kFonte = 64;
// Used for the closing asterisks and the memo's lines; the other texts written here take kFonte.
constexpr int kFonteData = 16;

// State of a single print. Just one of f and a is set, and rd, q and memo are bound to the objects
// of that form, so code that uses f directly must be reached only by layouts of the certificate
// form or behind a test of f.
class TImpressaoCompacta {
public:
    TImpressaoCompacta(TF_CertificadoInspecao* form, TF_CertificadoInspecaoAvulsa* avulsa, const TLayoutCompacto& layout)
        : f(form), a(avulsa), lay(layout), rd(form ? *form->RDprint1 : *avulsa->RDprint1),
          q(form ? *form->Q_Relatorio : *avulsa->Q_Certificado_Avulsa), memo(form ? *form->Memo1 : *avulsa->Memo1) {}

    void Executa();

private:
    void EscolheGeometria();
    void Cabecalho();
    void LinhaItem();
    void Encerramento();
    void Observacao();
    void QuebraSe(const TQuebraCompacta& quebra);
    void Quebra(TContinua continua);
    void Rodape();
    void ZeraTotaisDoFormulario() {
        // The test comes before f is used, so a stand-alone print passes through here as long as
        // its layout leaves the flag off.
        if (!lay.ZeraTotaisDoFormulario) return;
        f->dQuantidadeImpressa = 0;
        f->dPesoImpresso = 0;
    }
    TValoresRodape Valores(bool metodoC);
    TValoresRodape ValoresAvulsos() const;
    void Escreve(int linha, int coluna, const QString& texto, int fonte = kFonte) {
        rd.ImpF(linha, coluna + deslocamento, texto, fonte, clNone);
    }
    QString Campo(const char* nome) const { return q.FieldByName(QLatin1String(nome))->AsString(); }
    // L is the next line to write, so L - F is the number of lines already taken on the page.
    int Usadas() const { return L - F; }
    int Limite(const TQuebraCompacta& quebra) const { return quebra.Limite > 0 ? quebra.Limite : N; }

    TF_CertificadoInspecao* f;
    TF_CertificadoInspecaoAvulsa* a;
    const TLayoutCompacto& lay;
    TRDprint& rd;
    TQuery& q;
    TMemo& memo;

    // Points into lay, so the layout must outlive the print.
    const TGeometriaCompacta* g = nullptr;
    int comestivel = 1;
    int F = 0, N = 0, L = 0;
    int deslocamento = 0;
    int ultimaLinha = 0;    // line of the last item (or validity) line printed
    int linhas = 0;         // rows printed in the document
    double quantidadePagina = 0, pesoPagina = 0;
    QString consignatario, destino, remetente, embarcador;
    TDateTime emissao = 0;
};

void TImpressaoCompacta::Executa() {
    // Must come before EscolheGeometria, which may choose by this flag; without the check it stays
    // 1, the first geometry.
    if (lay.VerificaProdutos) comestivel = VerificaProdutos(*f, lay.Sql);
    EscolheGeometria();
    F = g->PrimeiraLinha;
    N = g->LinhasItens;
    deslocamento = g->Deslocamento;
    L = F;
    ZeraTotaisDoFormulario();

    // Cabecalho reads columns of the current row, so the query has to stand on the first one.
    q.First();
    Cabecalho();
    // Declared outside the block so that Memo1 keeps the extended text until Executa ends, after
    // Observacao has printed it.
    std::optional<TMemoDevolvido> devolve;
    if (lay.MemoComObservacaoDoPedido) {
        // Memo1 extended for one print gets, on every way out, JuntaLinhas of the text it had.
        devolve.emplace(memo, JuntaLinhas(memo.Text()));
        const QString doPedido = Campo("OBSERVACAO_CERTIFICADO");
        if (!Trim(doPedido).isEmpty()) memo.SetText(ObservacaoDoMemoEDoPedido(memo.Text(), doPedido));
    }
    if (lay.Carimba && !q.IsEmpty()) CarimbaLotes(*f, lay.Sql, TipoDocumento(*f));

    while (!q.Eof()) {
        QuebraSe(lay.QuebraItens);
        LinhaItem();
        q.Next();
        ultimaLinha = L;
        ++linhas;
        ++L;
        // The form gets the running page totals after each row, so they must be written before
        // VerificaDiversos is called.
        if (lay.DevolveAoFormulario) {
            f->sPrimeiroConsignatario = consignatario;
            f->sPrimeiroDestino = destino;
            f->dQuantidadeImpressa = quantidadePagina;
            f->dPesoImpresso = pesoPagina;
            f->VerificaDiversos();
        }
    }
    Encerramento();
    Observacao();
    Rodape();
}

void TImpressaoCompacta::EscolheGeometria() {
    bool segunda = false;
    switch (lay.Escolha) {
    case TEscolhaGeometria::Unica: break;
    case TEscolhaGeometria::PeloComestivel: segunda = comestivel != 1; break;
    case TEscolhaGeometria::PeloModelo: segunda = f->iModeloFormulario != 0; break;
    case TEscolhaGeometria::PeloMetodo: segunda = MetodoC(); break;
    }
    g = segunda ? &lay.Segunda : &lay.Geometria;
}

// Takes the header values once, before any row is printed. Sender, shipper and date of issue are
// filled for the certificate form only with EditsDeCabecalho; with the other choices they stay
// empty or 0.
void TImpressaoCompacta::Cabecalho() {
    if (a) {
        consignatario = a->Edit2->text();
        destino = a->Edit4->text();
        remetente = a->Edit13->text();
        embarcador = a->Edit15->text();
        return;
    }
    const auto doEdit = [this](const QLineEdit* edit, const char* coluna) {
        // Only the test is trimmed: an edit holding blanks falls back to the column, but one with
        // text keeps its outer blanks.
        return Trim(edit->text()).isEmpty() ? Campo(coluna) : edit->text();
    };
    destino = Campo("DESTINO");
    switch (lay.Cabecalho) {
    case TCabecalho::PrimeiraLinha: consignatario = Campo("CONSIGNATARIO"); break;
    case TCabecalho::EditsDeCabecalho: {
        consignatario = doEdit(f->edit_consignatario, "CONSIGNATARIO");
        remetente = doEdit(f->edit_remetente, "REMETENTE");
        embarcador = doEdit(f->edit_embarcador, "EMBARCADOR");
        const TDateTime data = f->edit_data_emissao->Date();
        emissao = data > 0 ? data : Date();
        break;
    }
    case TCabecalho::EditAparado: {
        // Unlike doEdit this keeps the trimmed text, so "  ABC " prints as "ABC".
        const QString edit = Trim(f->edit_consignatario->text());
        consignatario = edit.isEmpty() ? Campo("CONSIGNATARIO") : edit;
        break;
    }
    case TCabecalho::EditComoDigitado: consignatario = doEdit(f->edit_consignatario, "CONSIGNATARIO"); break;
    }
    // Applies to whichever source gave the consignee, but not to the stand-alone form, which has
    // already returned.
    if (lay.LimiteCabecalho > 0) consignatario = consignatario.left(lay.LimiteCabecalho);
}

void TImpressaoCompacta::LinhaItem() {
    const double peso = q.FieldByName(QStringLiteral("PESO"))->AsFloat();
    const double quantidade = q.FieldByName(QLatin1String(lay.ColunaQuantidade))->AsFloat();
    Escreve(L, g->ColDescricao, Campo("DESCRICAO"));
    Escreve(L, g->ColPeso, AlinhaDireita(FormatFloat(QStringLiteral(",0.000"), peso), 15));
    Escreve(L, g->ColQuantidade, AlinhaDireita(FormatFloat(QStringLiteral(",0.00"), quantidade), g->LarguraQuantidade));
    Escreve(L, g->ColEmbalagem, Campo(lay.ColunaEmbalagem));
    if (lay.LinhaValidade && f->CheckBox1->isChecked()) {
        const QString validade = Trim(Campo("PRODUCAO_VALIDADE_PRODUTO"));
        if (!validade.isEmpty()) {
            ++L;
            // Fills the line up to LarguraValidade with asterisks: a text of 20 characters with
            // width 150 is followed by 130.
            Escreve(L, g->ColObservacao,
                    validade + ReplicaCaractere(QLatin1Char('*'), lay.LarguraValidade - static_cast<int>(validade.size())));
        }
    }
    quantidadePagina += quantidade;
    pesoPagina += peso;
}

void TImpressaoCompacta::Encerramento() {
    // Written beside the last item or validity line, so it takes no line of its own and L stays as
    // it is.
    if (lay.FinalizadoComLinhas > 0 && linhas >= lay.FinalizadoComLinhas)
        Escreve(ultimaLinha, g->ColFinalizado, QStringLiteral("FINALIZADO   "));
    if (!lay.Fechamento) return;
    // The closing line is wanted when the layout forces it, when the memo has a line, or while
    // fewer than LimiteFechamento lines are used.
    if (lay.FechamentoSempre || memo.LineCount() >= 1 || Usadas() < lay.LimiteFechamento) {
        QuebraSe(lay.QuebraFechamento);
        // At the top of a page there are no items above to close, either because QuebraSe has just
        // broken the page or because there were no rows.
        if (L != F) {
            Escreve(L, g->ColFechamento, ReplicaCaractere(QLatin1Char('*'), lay.AsteriscosFechamento), kFonteData);
            ++L;
        }
    }
}

void TImpressaoCompacta::Observacao() {
    switch (lay.Observacao) {
    case TObservacao::Pedacos: {
        QString texto;
        const QString prefixo = QString::fromUtf8(lay.PrefixoObservacao);
        switch (lay.Partes) {
        case TPartesObservacao::GeralMemoEPedido:
            texto = JuntaObservacao({f->edObsGeral->text(), memo.Text(), f->DBMemo1->toPlainText()},
                                    QString::fromUtf8(lay.SeparadorObservacao), prefixo);
            break;
        case TPartesObservacao::SoMemo: texto = JuntaObservacao({memo.Text()}, {}, prefixo); break;
        case TPartesObservacao::MemoAvulso:
            texto = Trim(memo.Text());
            // The prefix is added only to a text that is not empty; otherwise the prefix alone
            // would print as an observation.
            if (!texto.isEmpty()) texto = prefixo + texto;
            break;
        }
        // The pieces, each new page behind a break; then filler lines (an empty piece
        // padded) while the area has room. A text left when the area is full goes on.
        const int enchimento = lay.LimiteEnchimento > 0 ? lay.LimiteEnchimento : N;
        while (!texto.isEmpty() || Usadas() < enchimento) {
            // Only text left over may open a new page. Filler lines never do, and the loop ends
            // once the text is used up and the filler limit is reached.
            if (!texto.isEmpty()) QuebraSe(lay.QuebraObservacao);
            Escreve(L, g->ColObservacao, CortaPedaco(texto, lay.Corte));
            ++L;
        }
        break;
    }
    case TObservacao::LinhasDoMemo: {
        const QStringList linhasMemo = memo.Lines();
        for (int i = 0; i < linhasMemo.size(); ++i) {
            QuebraSe(lay.QuebraObservacao);
            // The label is repeated at the top of each new page. It is six characters wide, the
            // same as the blanks put before each memo line, so both can be written at the same
            // line and column.
            if (i == 0 || L == F) Escreve(L, g->ColRotuloMemo, QStringLiteral("OBS : "), kFonteData);
            Escreve(L, g->ColRotuloMemo, QStringLiteral("      ") + linhasMemo[i], kFonteData);
            ++L;
        }
        break;
    }
    case TObservacao::TresPedacos: {
        // Every character of the memo up to its last one that is not blank, in at most
        // three lines.
        QString texto = TrimRight(memo.Text());
        const int largura = lay.Corte.Largura;
        // Rounds up and then caps: with width 100, 250 characters give 3 pieces, 350 also give 3,
        // and an empty memo gives none. Corte.Largura must be above 0 here because it is the
        // divisor.
        const int pedacos = std::min(3, static_cast<int>((texto.size() + largura - 1) / largura));
        for (int i = 0; i < pedacos; ++i) {
            QuebraSe(lay.QuebraObservacao);
            Escreve(L, g->ColObservacao, CortaPedaco(texto, lay.Corte));
            ++L;
        }
        break;
    }
    }
}

// Called before a line is written, so the line that would pass the limit is the first one on the
// new page: with a limit of 12 the break comes when 12 lines are used.
void TImpressaoCompacta::QuebraSe(const TQuebraCompacta& quebra) {
    if (Usadas() >= Limite(quebra)) Quebra(quebra.Continua);
}

void TImpressaoCompacta::Quebra(TContinua continua) {
    // The footer prints the totals of the page being closed, so it must run before they are
    // cleared. It may also move L, which is where NaLinhaAtual then puts the continuation text.
    Rodape();
    if (continua != TContinua::Nenhuma)
        Escreve(continua == TContinua::NaLinhaAtual ? L : ultimaLinha, g->ColContinua, QStringLiteral("CONTINUA..."));
    L = F;
    rd.NovaPagina();
    quantidadePagina = 0;
    pesoPagina = 0;
    ZeraTotaisDoFormulario();
}

void TImpressaoCompacta::Rodape() {
    if (lay.TipoRodape == TTipoRodape::DoFormulario) {
        // A copy, because the company's settings may replace the layout's choice below.
        TRodapeDoFormulario rodape = lay.RodapeDoFormulario;
        if (lay.UnidadeFalqueteComDadosSemFrete) {
            TQuery& dados = *f->Q_Verifica_Imprime_Dados;
            if (dados.FieldByName(QStringLiteral("IMPRIME_DADOS_CERTIFICADO"))->AsInteger() == 1 &&
                dados.FieldByName(QStringLiteral("SOMA_FRETE_NOTA"))->AsInteger() == 0)
                rodape = TRodapeDoFormulario::GuiaUnidadeFalquete;
        }
        switch (rodape) {
        case TRodapeDoFormulario::Nenhum: break;
        case TRodapeDoFormulario::GuiaGelvano: f->ImprimeRodapeGuiaGelvano(); break;
        case TRodapeDoFormulario::GuiaFalquete: f->ImprimeRodapeGuiaFalquete(); break;
        case TRodapeDoFormulario::GuiaUnidadeFalquete: f->ImprimeRodapeGuiaUnidadeFalquete(); break;
        case TRodapeDoFormulario::GuiaTarvena: f->ImprimeRodapeGuiaTarvena(); break;
        case TRodapeDoFormulario::CertificadoFalquete: f->ImprimeRodapeCertificadoFalquete(); break;
        }
        return;
    }
    // The billing method is asked for only when one of these layout flags depends on it. Without
    // them metodoC stays false and the cells are given ccOutroMetodo.
    const bool comMetodo = f && (lay.OrigemVaziaNoMetodoC || lay.TotaisDoFormularioNoMetodoC || lay.ObservacaoDoPedidoNoMetodoC);
    const bool metodoC = comMetodo && MetodoC();
    const TValoresRodape valores = a ? ValoresAvulsos() : Valores(metodoC);
    unsigned condicoes = g->Condicoes | (comestivel == 1 ? ccComestivel : ccNaoComestivel) |
                         (metodoC ? ccMetodoC : ccOutroMetodo);
    // A stand-alone print has no transfer box and so gets neither of the two bits.
    if (f) condicoes |= f->CheckBox2->isChecked() ? ccTransferencia : ccSemTransferencia;
    // With fixed lines the base stays 0 and the cells carry the page's own line numbers.
    int base = 0;
    if (lay.TipoRodape == TTipoRodape::NaLinhaAtual) {
        L += g->AvancoAntes;
        base = L;
        L += g->AvancoDepois;
    }
    TContextoRodape ctx{rd, base, deslocamento, condicoes, f ? f->Q_SIF : nullptr};
    ImprimeCelulas(g->Rodape, valores, ctx);
}

// Collects the footer values of the certificate form. Plain columns come from the query's current
// row, while consignee, and with EditsDeCabecalho also sender, shipper and date, come from what
// Cabecalho kept.
TValoresRodape TImpressaoCompacta::Valores(bool metodoC) {
    TF_CertificadoInspecao& form = *f;
    const bool cabecalho = lay.Cabecalho == TCabecalho::EditsDeCabecalho;
    TValoresRodape v;
    if (metodoC && lay.TotaisDoFormularioNoMetodoC) {
        // Overwrites the print's own page totals; when a page break called the footer, Quebra
        // clears them right afterwards.
        quantidadePagina = form.dQuantidadeImpressa;
        pesoPagina = form.dPesoImpresso;
    }
    v.Quantidade = quantidadePagina;
    v.Peso = pesoPagina;
    v[cpNotas] = NotasDoFormulario(form);
    v[cpSerie] = form.edSerie->text();
    v[cpGraus] = GrausDoFormulario(form);
    v[cpPontoEmbarque] = DaTransferencia(form, form.edtPontoEmbarque, Campo("PONTO_EMBARQUE"));
    v[cpRemetente] = DaTransferencia(form, form.edtRemetente, cabecalho ? remetente : Campo("REMETENTE"));
    v[cpMarca] = DaTransferencia(form, form.edtMarca, Campo("MARCA"));
    v[cpConsignatario] = ConsignatarioDoRodape(form, consignatario, lay.LimiteEditConsignatario);
    if (form.CheckBox2->isChecked())
        v[cpOrigem] = form.edtEstabelecimentoOrigem->text();
    else if (!(metodoC && lay.OrigemVaziaNoMetodoC))
        v[cpOrigem] = OrigemDaLinha(form, Campo("MARCA"));
    v[cpEmbarcador] = DaTransferencia(form, form.edtEmbarcador, cabecalho ? embarcador : Campo("EMBARCADOR"));
    v[cpEmbarcadorDaLinha] = DaTransferencia(form, form.edtEmbarcador, Campo("EMBARCADOR"));
    v[cpEmbarcadorCabecalho] = embarcador;
    v[cpPlaca] = Campo("PLACA_VEICULO");
    v[cpMeioTransporte] = Campo("MEIO_TRANSPORTE");
    v[cpDestino] = DestinoDoRodape(form);
    v[cpHoraLacre] = HoraLacreDoFormulario(form);
    v[cpNumeroLacre] = Campo("NUMERO_LACRE");
    if (!lay.ViasSoAcimaDeZero || form.edVias->Value() > 0)
        v[cpVias] = FormatFloat(QStringLiteral("00"), form.edVias->Value());
    v[cpCidade] = Campo("CIDADE");
    v[cpCidadeEmpresa] = form.Q_Empresa->FieldByName(QStringLiteral("CIDADE"))->AsString();
    if (metodoC && lay.ObservacaoDoPedidoNoMetodoC)
        ObservacaoEmDuasLinhas(Campo("OBSERVACAO_CERTIFICADO"), v[cpObservacao1], v[cpObservacao2]);
    // emissao is filled only with EditsDeCabecalho, so the other layouts must take today's date.
    v.Data = cabecalho ? emissao : Date();
    return v;
}

// The counterpart of Valores for the stand-alone form. Consignee, destination, sender and shipper
// were read once by Cabecalho; the other edits are read again at each footer.
TValoresRodape TImpressaoCompacta::ValoresAvulsos() const {
    TValoresRodape v;
    v.Quantidade = quantidadePagina;
    v.Peso = pesoPagina;
    v[cpNotas] = a->Edit8->text();
    v[cpSerie] = a->Edit9->text();
    v[cpGraus] = a->Edit10->text() + QLatin1Char(' ') + a->Edit11->text();
    v[cpPontoEmbarque] = a->Edit12->text();
    v[cpRemetente] = remetente;
    v[cpConsignatario] = consignatario;
    v[cpOrigem] = a->Edit14->text();
    v[cpEmbarcador] = embarcador;
    v[cpMeioTransporte] = a->Edit3->text();
    v[cpDestino] = destino;
    v[cpHoraLacre] = a->Edit5->text();
    v[cpNumeroLacre] = a->Edit6->text() + QStringLiteral(" / ") + a->Edit14->text();
    v[cpVias] = a->Edit7->text();
    v[cpCidadeEmpresa] = a->Q_Empresa->FieldByName(QStringLiteral("DESCRICAO_CIDADE"))->AsString();
    v.Data = Date();
    return v;
}

} // namespace

// Each call builds a new print object, so line counters and totals start afresh. The pointer
// behind form must not be null, since the constructor would then turn to the stand-alone form,
// which is null here.
void ImprimeCompacto(TF_CertificadoInspecao** form, const TLayoutCompacto& layout) {
    TImpressaoCompacta(*form, nullptr, layout).Executa();
}

// Here f is null, so the layout has to leave off the steps that work on the certificate form.
void ImprimeCompactoAvulso(TF_CertificadoInspecaoAvulsa** form, const TLayoutCompacto& layout) {
    TImpressaoCompacta(nullptr, *form, layout).Executa();
}

} // namespace korvo
