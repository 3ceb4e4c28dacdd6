/*
 * Turns a table of footer cells into text on a report. ImprimeCelulas walks the table, skips the
 * cells whose conditions are not met and sends the others to TextoDaCelula and EscreveTexto, or to
 * ListaSIF for a list driven by a query. The state they share is the context: its column offset
 * grows while ListaSIF runs and is put back afterwards, and its SIF query is reopened by the cells
 * themselves.
 */
#include "prints/kit/CelulasRodape.h"

#include "common/Rotinas.h"
#include "platform/db/Query.h"
#include "platform/report/RDprint.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

#include <QLineEdit>

namespace korvo {

namespace {

// Puts the offset back when the SIF list ends, also when a query or the report raises.
class TRestauraDeslocamento {
public:
    explicit TRestauraDeslocamento(int& deslocamento) : ref(deslocamento), salvo(deslocamento) {}
    ~TRestauraDeslocamento() { ref = salvo; }
    TRestauraDeslocamento(const TRestauraDeslocamento&) = delete;
    TRestauraDeslocamento& operator=(const TRestauraDeslocamento&) = delete;

private:
    // A reference to the caller's own offset, so the destructor writes to the context and not to a
    // copy; the context must outlive this object.
    int& ref;
    int salvo;
};

QString Prefixo(const TCelulaRodape& c) { return c.Texto ? QString::fromUtf8(c.Texto) : QString(); }

// The literal text with each "{COLUMN}" or "{COLUMN|mask}" replaced by that column of the
// row; without a row (or a closing brace) the text stays as written.
QString Expande(const char* literal, TQuery* linha) {
    const QString modelo = literal ? QString::fromUtf8(literal) : QString();
    if (!linha) return modelo;
    QString r;
    qsizetype i = 0;
    // With "Lote {LOTE}/" the first pass copies "Lote ", adds the column LOTE and sets i to 11;
    // the second finds no further brace, adds "/" and ends.
    while (i < modelo.size()) {
        const qsizetype abre = modelo.indexOf(QLatin1Char('{'), i);
        const qsizetype fecha = abre < 0 ? -1 : modelo.indexOf(QLatin1Char('}'), abre);
        if (fecha < 0) {
            r += modelo.mid(i);
            break;
        }
        r += modelo.mid(i, abre - i);
        const QString dentro = modelo.mid(abre + 1, fecha - abre - 1);
        const qsizetype barra = dentro.indexOf(QLatin1Char('|'));
        if (barra < 0)
            r += linha->FieldByName(dentro)->AsString();
        else
            r += FormatFloat(dentro.mid(barra + 1), linha->FieldByName(dentro.left(barra))->AsFloat());
        i = fecha + 1;
    }
    return r;
}

// The cell's transfer edit when its text replaces the cell's text.
const QLineEdit* TransferenciaAtiva(const TCelulaRodape& c, const TContextoRodape& ctx) {
    if (!c.Transferencia || !ctx.Edits || (ctx.Condicoes & ccTransferencia) == 0) return nullptr;
    const auto* edit = ctx.Edits->findChild<const QLineEdit*>(QLatin1String(c.Transferencia));
    // An unknown edit name raises instead of falling back to the cell's text, but only once the
    // transfer condition is set; with the box unticked a wrong name in a table goes unnoticed.
    if (!edit)
        throw Exception(QStringLiteral("Campo de transferência desconhecido: %1").arg(QLatin1String(c.Transferencia)));
    if (c.ModoTransferencia == TTransferenciaCelula::SePreenchida && edit->text().isEmpty()) return nullptr;
    return edit;
}

void ListaSIF(const TCelulaRodape& c, TContextoRodape& ctx) {
    TQuery& sif = *ctx.SIF;
    // Closing first makes Open run the query again and not keep an earlier result. A table with a
    // SIF cell needs ctx.SIF set, as it is dereferenced untested.
    sif.Close();
    sif.Open();
    if (sif.IsEmpty()) return;
    TRestauraDeslocamento restaura(ctx.Deslocamento);
    for (sif.First(); !sif.Eof(); sif.Next()) {
        EscreveTexto(ctx.Relatorio, ctx.LinhaBase + c.Linha, c.Coluna + ctx.Deslocamento,
                     Prefixo(c) + sif.FieldByName(QStringLiteral("SIF"))->AsString(), c.Fonte);
        // For a cell at column 52 and an offset of 2, three rows land at columns 54, 59 and 64;
        // then the offset is 2 again for the next cell.
        ctx.Deslocamento += 5;
    }
}

} // namespace

QString TextoDaCelula(const TCelulaRodape& c, const TValoresRodape& v, const TContextoRodape* ctx) {
    TQuery* linha = ctx ? ctx->Linha : nullptr;
    QString texto;
    // The edit's text wins outright: Texto, Sufixo and SeVazio are not looked at, and even a
    // number field is then treated as plain text.
    if (const QLineEdit* edit = ctx ? TransferenciaAtiva(c, *ctx) : nullptr) {
        texto = edit->text();
        if (c.Limite > 0) texto = texto.left(c.Limite);
        return c.Largura > 0 ? AlinhaDireita(texto, c.Largura) : texto;
    }
    switch (c.Campo) {
    case cpPeso:
        // Numbers are aligned before the prefix and suffix are joined, so the digits keep their
        // column whatever text surrounds them. A weight of 1234.5 takes 9 characters and gets 6
        // blanks in front at the default width of 15.
        texto = AlinhaDireita(FormatFloat(QStringLiteral(",0.000"), v.Peso), c.Largura > 0 ? c.Largura : 15);
        break;
    case cpQuantidade:
        texto = AlinhaDireita(FormatFloat(QStringLiteral(",0.00"), v.Quantidade), c.Largura > 0 ? c.Largura : 9);
        break;
    case cpDia: texto = FormatDateTime(QStringLiteral("DD"), v.Data); break;
    case cpMes: texto = MesExtenso(static_cast<quint8>(DecodificaDataHora(v.Data).Mes)); break;
    case cpAno2: texto = FormatDateTime(QStringLiteral("YY"), v.Data); break;
    case cpAno4: texto = FormatDateTime(QStringLiteral("YYYY"), v.Data); break;
    case cpNenhum: break;
    default: texto = v[c.Campo]; break;
    }
    texto = Expande(c.Texto, linha) + texto + Expande(c.Sufixo, linha);
    if (texto.isEmpty() && c.SeVazio) texto = Expande(c.SeVazio, linha);
    if (c.Limite > 0) texto = texto.left(c.Limite);
    // Number cells already used Largura on the value alone; aligning the joined text again would
    // count the prefix and suffix into the width.
    const bool numero = c.Campo == cpPeso || c.Campo == cpQuantidade;
    if (c.Largura > 0 && !numero) texto = AlinhaDireita(texto, c.Largura);
    return texto;
}

void EscreveTexto(TRDprint& relatorio, int linha, int coluna, const QString& texto, int fonte) {
    if (fonte == 0)
        relatorio.Imp(linha, coluna, texto, clNone);
    else
        relatorio.ImpF(linha, coluna, texto, fonte, clNone);
}

void ImprimeCelulas(std::span<const TCelulaRodape> celulas, const TValoresRodape& valores, TContextoRodape& ctx) {
    for (const TCelulaRodape& c : celulas) {
        // All requested bits must be present: a cell asking for ccComestivel and ccHoraLacre (1 +
        // 1024) is skipped when only bit 1 is set. ccSempre asks for nothing and passes.
        if ((c.Quando & ctx.Condicoes) != c.Quando) continue;
        switch (c.Acao) {
        case TAcaoCelula::Escreve: {
            const int coluna = c.ColunaDiversos > 0 && (ctx.Condicoes & ccDiversos) ? c.ColunaDiversos : c.Coluna;
            EscreveTexto(ctx.Relatorio, ctx.LinhaBase + c.Linha, coluna + ctx.Deslocamento,
                         TextoDaCelula(c, valores, &ctx), c.Fonte);
            break;
        }
        case TAcaoCelula::ReabreSIF:
            ctx.SIF->Close();
            ctx.SIF->Open();
            break;
        case TAcaoCelula::ListaSIF: ListaSIF(c, ctx); break;
        }
    }
}

} // namespace korvo
