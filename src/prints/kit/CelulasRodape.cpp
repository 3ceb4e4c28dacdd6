#include "prints/kit/CelulasRodape.h"

#include "common/Rotinas.h"
#include "platform/db/Query.h"
#include "platform/report/RDprint.h"
#include "platform/rtl/SysUtils.h"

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
    int& ref;
    int salvo;
};

QString Prefixo(const TCelulaRodape& c) { return c.Texto ? QString::fromUtf8(c.Texto) : QString(); }

void ListaSIF(const TCelulaRodape& c, TContextoRodape& ctx) {
    TQuery& sif = *ctx.SIF;
    sif.Close();
    sif.Open();
    if (sif.IsEmpty()) return;
    TRestauraDeslocamento restaura(ctx.Deslocamento);
    for (sif.First(); !sif.Eof(); sif.Next()) {
        ctx.Relatorio.ImpF(ctx.LinhaBase + c.Linha, c.Coluna + ctx.Deslocamento,
                           Prefixo(c) + sif.FieldByName(QStringLiteral("SIF"))->AsString(), c.Fonte, clNone);
        ctx.Deslocamento += 5;
    }
}

} // namespace

QString TextoDaCelula(const TCelulaRodape& c, const TValoresRodape& v) {
    QString texto;
    switch (c.Campo) {
    case cpPeso:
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
    texto = Prefixo(c) + texto + (c.Sufixo ? QString::fromUtf8(c.Sufixo) : QString());
    const bool numero = c.Campo == cpPeso || c.Campo == cpQuantidade;
    if (c.Largura > 0 && !numero) texto = AlinhaDireita(texto, c.Largura);
    return texto;
}

void ImprimeCelulas(std::span<const TCelulaRodape> celulas, const TValoresRodape& valores, TContextoRodape& ctx) {
    for (const TCelulaRodape& c : celulas) {
        if ((c.Quando & ctx.Condicoes) != c.Quando) continue;
        switch (c.Acao) {
        case TAcaoCelula::Escreve:
            ctx.Relatorio.ImpF(ctx.LinhaBase + c.Linha, c.Coluna + ctx.Deslocamento, TextoDaCelula(c, valores), c.Fonte,
                               clNone);
            break;
        case TAcaoCelula::ReabreSIF:
            ctx.SIF->Close();
            ctx.SIF->Open();
            break;
        case TAcaoCelula::ListaSIF: ListaSIF(c, ctx); break;
        }
    }
}

} // namespace korvo
