#include "prints/second/SegundaImpressora.h"

#include "common/Rotinas.h"
#include "common/U_KORVO.h"
#include "platform/db/Query.h"
#include "platform/report/RDprint.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "prints/kit/U_CertificadoInspecao.h"
#include "prints/second/ConsultasSegundaImpressora.h"

#include <optional>

namespace korvo {

namespace {

// The page breaks of a print; one footer cell is printed only in one of them.
enum class TQuebra { Itens, Nota, AntesDosAsteriscos, Observacao, Final };

// Gives the memo its text back when the print ends, however it ends.
class TMemoDevolvido {
public:
    TMemoDevolvido() = default;
    TMemoDevolvido(const TMemoDevolvido&) = delete;
    TMemoDevolvido& operator=(const TMemoDevolvido&) = delete;
    ~TMemoDevolvido() { Devolve(); }
    void Guarda(TMemo* memo, const QString& texto) {
        m_memo = memo;
        m_texto = texto;
    }
    void Devolve() {
        if (!m_memo) return;
        m_memo->SetText(m_texto);
        m_memo = nullptr;
    }

private:
    TMemo* m_memo = nullptr;
    QString m_texto;
};

class TImpressaoSegunda {
public:
    TImpressaoSegunda(TF_CertificadoInspecao& form, const TLayoutSegunda& layout)
        : f(form), lay(layout), rd(Componente(layout.Componente)), q(*form.Q_Relatorio),
          F(layout.PrimeiraLinha), N(layout.LinhasItens), L(layout.PrimeiraLinha) {}

    void Executa();

private:
    TRDprint& Componente(TComponente c) const { return c == TComponente::RDprint1 ? *f.RDprint1 : *f.RDprint2; }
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
        if (fonte == 0)
            rd.Imp(linha, coluna, texto, clNone);
        else
            rd.ImpF(linha, coluna, texto, fonte, clNone);
    }
    void Escreve(const TCelula& celula, int linha, TQuebra tipo);
    QString Expande(const QString& modelo) const;
    QString Valor(const QString& nome, const QString& argumento) const;

    TF_CertificadoInspecao& f;
    const TLayoutSegunda& lay;
    TRDprint& rd;
    TQuery& q;
    const int F, N;
    int L;
    int ultimoItem = 0;       // line of the last item row printed, 0 before any
    int linhasDaNota = 0;     // rows of the current invoice printed
    double pesoPagina = 0, quantidadePagina = 0;
    QString consignatario, remetente, embarcador;
    TDateTime data = 0;
    QString bloco;            // the reserved observation block still to print
    int reservadas = 0;
    bool blocoNaPagina = false;   // the reserved block closes the current page
    double notaAtual = 0;
    std::optional<QString> notasDoRodape;
    TMemoDevolvido memoDevolvido;
};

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
        if (lay.AgrupaPorNota && q.FieldByName(QStringLiteral("NOTAS"))->AsFloat() != notaAtual) {
            notasDoRodape = FloatToStr(notaAtual);
            Quebra(TQuebra::Nota, false);
            notasDoRodape.reset();
            linhasDaNota = 0;
            notaAtual = q.FieldByName(QStringLiteral("NOTAS"))->AsFloat();
            // The block of the new invoice is built from its own order's observation.
            MontaBloco();
        }
        if (Usadas() == N) Quebra(TQuebra::Itens, true);
        LinhaItem();
        ++linhasDaNota;
        ultimoItem = L;
        ++L;
        if (lay.Observacao.Estrategia == TEstrategia::BlocoReservado && reservadas > 0 &&
            (Usadas() == N - reservadas ||
             (lay.Observacao.PorNota && q.FieldByName(QStringLiteral("QTDE_ITEM_NOTA"))->AsInteger() == linhasDaNota))) {
            ImprimeBloco(lay.Observacao.PorNota);
            blocoNaPagina = true;
            MontaBloco();
        }
        q.Next();
        f.VerificaDiversos();
    }

    Asteriscos();
    ObservacaoFinal();
    if (lay.ColunaTemperatura > 0)
        Escreve(L, lay.ColunaTemperatura, QStringLiteral("Temp.: ") + Valor(QStringLiteral("graus"), {}), 64);
    Rodape(TQuebra::Final);
    if (lay.LimpaDiversos) {
        f.bDiversosVerificado = false;
        f.bDiversos = false;
    }
    memoDevolvido.Devolve();
}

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
    if (lay.RegraDaPlanta && RegraDaPlanta(Campo(QStringLiteral("REMETENTE")), remetente, embarcador)) return;
    if (lay.RemetenteDosEdits) {
        remetente = doEdit(f.edit_remetente, QStringLiteral("REMETENTE"));
        embarcador = doEdit(f.edit_embarcador, colunaEmbarcador);
    } else {
        remetente = Campo(QStringLiteral("REMETENTE"));
        embarcador = Campo(colunaEmbarcador);
    }
    if (lay.SifEmpresaNoCabecalho) {
        const QString sif = Campo(QStringLiteral("SIF_EMPRESA")) + QStringLiteral(" - ");
        remetente = sif + remetente;
        embarcador = sif + embarcador;
    }
}

TDateTime TImpressaoSegunda::DataDoDocumento() const {
    const TDateTime doEdit = f.edit_data_emissao->Date();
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
    memoDevolvido.Guarda(f.Memo1, lay.JuncaoMemo.GuardaAparado ? Trim(texto) : texto);
    const QString doPedido = Campo(QStringLiteral("OBSERVACAO_CERTIFICADO"));
    if (Trim(doPedido).isEmpty()) return;
    f.Memo1->SetText(Trim((lay.JuncaoMemo.AparaMemo ? Trim(texto) : texto) + QLatin1Char(' ') + doPedido));
}

QString TImpressaoSegunda::TextoObservacao() const {
    const QString memo = f.Memo1->Text();
    switch (lay.Observacao.Texto) {
    case TTextoObservacao::Memo: return Trim(memo);
    case TTextoObservacao::MemoEObservacaoDaLinha:
        return Trim(memo + QLatin1Char(' ') + Campo(QStringLiteral("OBSERVACAO_CERTIFICADO")));
    case TTextoObservacao::MemoEObservacaoDoPedido:
        return Trim(memo + QLatin1Char(' ') +
                    f.Q_Pedidos->FieldByName(QStringLiteral("OBSERVACAO_CERTIFICADO"))->AsString());
    }
    return {};
}

void TImpressaoSegunda::MontaBloco() {
    if (lay.Observacao.Estrategia != TEstrategia::BlocoReservado) return;
    const QString texto = TextoObservacao();
    const int w = lay.Observacao.Largura;
    bloco = ReplicaTexto(QStringLiteral("*"), w) + QStringLiteral("Obs:") + texto;
    reservadas = texto.isEmpty() ? 0 : static_cast<int>((bloco.size() + w - 1) / w);
}

void TImpressaoSegunda::LinhaItem() {
    for (const TCelula& c : lay.Item) Escreve(c, L, TQuebra::Itens);
    pesoPagina += q.FieldByName(QStringLiteral("PESO"))->AsFloat();
    quantidadePagina += q.FieldByName(QLatin1String(lay.ColunaQuantidade))->AsFloat();
}

void TImpressaoSegunda::Quebra(TQuebra tipo, bool continua) {
    Rodape(tipo);
    if (continua && lay.Continua != TContinua::Nenhuma) {
        const int linha = lay.Continua == TContinua::LinhaAtual ? L
                          : lay.Continua == TContinua::UltimoItem ? ultimoItem
                                                                  : ultimoItem + 1;
        Escreve(lay.CelulaContinua, linha, tipo);
    }
    rd.NovaPagina();
    blocoNaPagina = false;
    L = F;
    pesoPagina = 0;
    quantidadePagina = 0;
}

void TImpressaoSegunda::ImprimeBloco(bool preencheAteOFim) {
    const int w = lay.Observacao.Largura;
    while (!bloco.isEmpty() || (preencheAteOFim && Usadas() < N)) {
        if (Usadas() >= N) Quebra(TQuebra::Observacao, true);
        if (bloco.size() < w) bloco += ReplicaTexto(QStringLiteral("X"), static_cast<int>(w - bloco.size()));
        Escreve(L, lay.Observacao.Coluna, f.RemoveQuebraLinha(Trim(bloco.left(w))), lay.Observacao.Fonte);
        bloco.remove(0, w);
        ++L;
    }
}

void TImpressaoSegunda::Asteriscos() {
    const QString linha = ReplicaCaractere(QLatin1Char('*'), lay.QuantidadeAsteriscos);
    bool abre = false;
    switch (lay.Asteriscos) {
    case TRegraAsteriscos::Nenhuma: return;
    case TRegraAsteriscos::SemObservacao:
        if (TextoObservacao().isEmpty() && Usadas() < N && L != F) {
            Escreve(L, lay.ColunaAsteriscos, linha, lay.FonteAsteriscos);
            ++L;
        }
        return;
    case TRegraAsteriscos::MemoOuEspaco: abre = f.Memo1->LineCount() >= 1; break;
    case TRegraAsteriscos::ObservacaoOuEspaco: abre = !TextoObservacao().isEmpty(); break;
    }
    if (!abre && Usadas() >= N) return;
    if (Usadas() == N) Quebra(TQuebra::AntesDosAsteriscos, true);
    if (L != F) {
        Escreve(L, lay.ColunaAsteriscos, linha, lay.FonteAsteriscos);
        ++L;
    }
}

void TImpressaoSegunda::ObservacaoFinal() {
    const TReescritaMemo& r = lay.ReescritaMemo;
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
        if (i == 0 || L == F) Escreve(L, o.ColunaRotulo, QStringLiteral("OBS:"), o.FonteRotulo);
        const QString texto = o.Justifica ? Justifica(linhas[i], o.Largura) : linhas[i].left(o.Largura);
        Escreve(L, o.Coluna, QLatin1Char(' ') + texto, o.Fonte);
        ++L;
    }
}

void TImpressaoSegunda::PedacosDoMemo() {
    const TObservacao& o = lay.Observacao;
    const int linhas = f.Memo1->LineCount();
    const QString texto = f.Memo1->Text();
    int posicao = 1;
    for (int i = 0; i < linhas; ++i) {
        if (Usadas() == N) Quebra(TQuebra::Observacao, true);
        if (i == 0 || L == F) Escreve(L, o.ColunaRotulo, QStringLiteral("OBS:"), o.FonteRotulo);
        if (posicao < o.LimitePedacos)
            Escreve(L, o.Coluna, f.RemoveQuebraLinha(Trim(texto.mid(posicao - 1, o.Largura))), o.Fonte);
        posicao += o.Largura;
        ++L;
    }
}

void TImpressaoSegunda::TresPedacos() {
    const TObservacao& o = lay.Observacao;
    const QString texto = TextoObservacao();
    for (int k = 0; k < 3 && texto.size() > k * o.Largura; ++k) {
        if (Usadas() == N) Quebra(TQuebra::Observacao, true);
        Escreve(L, o.Coluna, f.RemoveQuebraLinha(Trim(texto.mid(k * o.Largura, o.Largura))), o.Fonte);
        ++L;
        if (k == 2 && o.GrausAposTerceiro) {
            Escreve(L, o.Coluna, Valor(QStringLiteral("graus"), {}), 64);
            ++L;
        }
    }
}

void TImpressaoSegunda::PedacosIlimitados() {
    const TObservacao& o = lay.Observacao;
    QString texto = TextoObservacao();
    while (!Trim(texto).isEmpty()) {
        if (Usadas() == N) Quebra(TQuebra::Observacao, true);
        Escreve(L, o.Coluna, f.RemoveQuebraLinha(Trim(texto.left(o.Largura))), o.Fonte);
        texto.remove(0, o.Largura);
        ++L;
    }
}

void TImpressaoSegunda::Rodape(TQuebra tipo) {
    for (const TCelula& c : lay.Rodape) Escreve(c, c.Linha, tipo);
}

void TImpressaoSegunda::Escreve(const TCelula& c, int linha, TQuebra tipo) {
    switch (c.Condicao) {
    case TCondicao::Sempre: break;
    case TCondicao::HoraNaoZero:
        if (f.RororiDateTimeEdit3->Time() == 0) return;
        break;
    case TCondicao::ViasPositivas:
        if (f.edVias->Value() <= 0) return;
        break;
    case TCondicao::CampoPreenchido:
        if (Campo(QLatin1String(c.Campo)).isEmpty()) return;
        break;
    case TCondicao::QuebraAntesDosAsteriscos:
        if (tipo != TQuebra::AntesDosAsteriscos) return;
        break;
    }
    QString texto;
    const QLineEdit* edit = c.EditTransferencia ? f.findChild<QLineEdit*>(QLatin1String(c.EditTransferencia)) : nullptr;
    if (edit && f.CheckBox2->isChecked() &&
        (c.Transferencia == TTransferencia::Sempre ||
         (c.Transferencia == TTransferencia::SePreenchida && !edit->text().isEmpty())))
        texto = edit->text();
    else {
        texto = Expande(QLatin1String(c.Texto));
        if (texto.isEmpty() && c.SeVazio) texto = Expande(QLatin1String(c.SeVazio));
    }
    if (c.Limite > 0) texto = texto.left(c.Limite);
    if (c.Largura > 0) texto = AlinhaDireita(texto, c.Largura);
    const int coluna = c.ColunaDiversos > 0 && f.bDiversos ? c.ColunaDiversos : c.Coluna;
    Escreve(linha, coluna, texto, c.Fonte);
}

QString TImpressaoSegunda::Expande(const QString& modelo) const {
    QString r;
    qsizetype i = 0;
    while (i < modelo.size()) {
        const qsizetype abre = modelo.indexOf(QLatin1Char('{'), i);
        if (abre < 0) {
            r += modelo.mid(i);
            break;
        }
        const qsizetype fecha = modelo.indexOf(QLatin1Char('}'), abre);
        r += modelo.mid(i, abre - i);
        const QString dentro = modelo.mid(abre + 1, fecha - abre - 1);
        const qsizetype barra = dentro.indexOf(QLatin1Char('|'));
        const QString nome = barra < 0 ? dentro : dentro.left(barra);
        const QString argumento = barra < 0 ? QString() : dentro.mid(barra + 1);
        if (nome.startsWith(QLatin1Char('=')))
            r += Valor(nome.mid(1), argumento);
        else if (argumento.isEmpty())
            r += Campo(nome);
        else
            r += FormatFloat(argumento, q.FieldByName(nome)->AsFloat());
        i = fecha + 1;
    }
    return r;
}

QString TImpressaoSegunda::Valor(const QString& nome, const QString& argumento) const {
    const auto diversosOu = [this](const QString& valor) { return f.bDiversos ? QStringLiteral("DIVERSOS") : valor; };
    if (nome == QLatin1String("notas")) return notasDoRodape ? *notasDoRodape : Campo(QStringLiteral("NOTAS"));
    if (nome == QLatin1String("serie")) return f.edSerie->text();
    if (nome == QLatin1String("graus")) return f.edGrau1->text() + QLatin1Char(' ') + f.edGrau2->text();
    if (nome == QLatin1String("pesoPagina")) return FormatFloat(argumento, pesoPagina);
    if (nome == QLatin1String("quantidadePagina")) return FormatFloat(argumento, quantidadePagina);
    if (nome == QLatin1String("remetente")) return remetente;
    if (nome == QLatin1String("embarcador")) return embarcador;
    if (nome == QLatin1String("consignatario")) return diversosOu(consignatario);
    if (nome == QLatin1String("destino")) return diversosOu(Campo(QStringLiteral("DESTINO")));
    if (nome == QLatin1String("hora")) return TimeToStr(f.RororiDateTimeEdit3->Time());
    if (nome == QLatin1String("vias")) return FormatFloat(argumento, f.edVias->Value());
    if (nome == QLatin1String("viasTexto")) return f.edVias->text();
    if (nome == QLatin1String("data")) return FormatDateTime(argumento, data);
    if (nome == QLatin1String("mes")) return MesExtenso(static_cast<quint8>(DecodificaDataHora(data).Mes));
    if (nome == QLatin1String("empresa")) return f.Q_Empresa->FieldByName(QStringLiteral("NOME_EMPRESA"))->AsString();
    if (nome == QLatin1String("cidadeEmpresa")) return f.Q_Empresa->FieldByName(QStringLiteral("CIDADE"))->AsString();
    throw Exception(QStringLiteral("Valor de célula desconhecido: %1").arg(nome));
}

} // namespace

std::vector<TCelula> CelulasItem(int descricao, int peso, int larguraPeso, int quantidade, int larguraQuantidade,
                                 int embalagem) {
    return {{.Coluna = descricao, .Texto = "{DESCRICAO}"},
            {.Coluna = peso, .Texto = "{PESO|,0.000}", .Largura = larguraPeso},
            {.Coluna = quantidade, .Texto = "{QUANTIDADE|,0.00}", .Largura = larguraQuantidade},
            {.Coluna = embalagem, .Texto = "{NATUREZA_VOLUME}"}};
}

std::vector<TCelula> CelulasTotais(int linha, int notas, int serie, int peso, int larguraPeso, int quantidade,
                                   int larguraQuantidade) {
    return {{.Linha = linha, .Coluna = notas, .Texto = "{=notas}"},
            {.Linha = linha, .Coluna = serie, .Texto = "{=serie}"},
            {.Linha = linha, .Coluna = peso, .Texto = "{=pesoPagina|,0.000}", .Largura = larguraPeso},
            {.Linha = linha, .Coluna = quantidade, .Texto = "{=quantidadePagina|,0.00}", .Largura = larguraQuantidade}};
}

std::vector<TCelula> CelulasData(int linha, int dia, int mes, int ano, bool quatroDigitos, int fonte) {
    return {{.Linha = linha, .Coluna = dia, .Texto = "{=data|DD}", .Fonte = fonte},
            {.Linha = linha, .Coluna = mes, .Texto = "{=mes}", .Fonte = fonte},
            {.Linha = linha, .Coluna = ano, .Texto = quatroDigitos ? "{=data|YYYY}" : "{=data|YY}",
             .Fonte = fonte}};
}

std::vector<TCelula> RodapeCertificado(int colunaQuantidade, const TCelula& remetente, const TCelula& embarcador) {
    return Celulas({CelulasTotais(24, 22, 52, 76, 15, colunaQuantidade, 10),
                    {{.Linha = 24, .Coluna = 116, .Texto = "{=graus}"},
                     remetente,
                     {.Linha = 27, .Coluna = 86, .Texto = "{=consignatario}"},
                     embarcador,
                     {.Linha = 29, .Coluna = 29, .Texto = "{MEIO_TRANSPORTE}"},
                     {.Linha = 29, .Coluna = 86, .Texto = "{=destino}"},
                     {.Linha = 30, .Coluna = 30, .Texto = "{=hora}"},
                     {.Linha = 30, .Coluna = 86, .Texto = "{NUMERO_LACRE}"},
                     {.Linha = 31, .Coluna = 61, .Texto = "{=vias|00}"}},
                    CelulasData(34, 76, 86, 126, false)});
}

std::vector<TCelula> RodapeGuia() {
    return Celulas({CelulasTotais(27, 18, 58, 76, 15, 96, 9),
                    {{.Linha = 27, .Coluna = 122, .Texto = "{=graus}"},
                     {.Linha = 29, .Coluna = 28, .Texto = "{PONTO_EMBARQUE}"},
                     {.Linha = 29, .Coluna = 84, .Texto = "{=remetente}"},
                     {.Linha = 31, .Coluna = 28, .Texto = "CARIMBO OFICIAL"},
                     {.Linha = 31, .Coluna = 84, .Texto = "{=consignatario}"},
                     {.Linha = 32, .Coluna = 35, .Texto = "{ESTABELECIMENTO_ORIGEM}", .SeVazio = "S.I.F {SIF}"},
                     {.Linha = 32, .Coluna = 86, .Texto = "{=embarcador}"},
                     {.Linha = 34, .Coluna = 33, .Texto = "{MEIO_TRANSPORTE}"},
                     {.Linha = 34, .Coluna = 84, .Texto = "{=destino}", .ColunaDiversos = 86},
                     {.Linha = 35, .Coluna = 35, .Texto = "{=hora}"},
                     {.Linha = 35, .Coluna = 84, .Texto = "{NUMERO_LACRE} / S.I.F {SIF}"},
                     {.Linha = 37, .Coluna = 74, .Texto = "{=vias|00}"}},
                    CelulasData(39, 98, 110, 128, true)});
}

TCelula& CelulaEm(std::vector<TCelula>& celulas, int linha, int coluna) {
    for (TCelula& c : celulas)
        if (c.Linha == linha && c.Coluna == coluna) return c;
    throw Exception(QStringLiteral("Célula %1, %2 fora do rodapé").arg(linha).arg(coluna));
}

std::vector<TCelula> Celulas(std::initializer_list<std::vector<TCelula>> listas) {
    std::vector<TCelula> r;
    for (const auto& l : listas) r.insert(r.end(), l.begin(), l.end());
    return r;
}

void ImprimeSegunda(TF_CertificadoInspecao** form, const TLayoutSegunda& layout) {
    TImpressaoSegunda(**form, layout).Executa();
}

} // namespace korvo
