#pragma once
// What the three special slip layouts change in the standard design alike.
#include "boleto/BoletoLayout.h"

#include <functional>

namespace korvo::desenho {

// The three full sections (payer's receipt, registration form, compensation form) with
// the suffix of their component names.
struct TSecaoCompleta {
    TSecaoBoleto Secao;
    const char16_t* Sufixo;
};
inline constexpr TSecaoCompleta SecoesCompletas[3] = {
    {TSecaoBoleto::Recibo, u""}, {TSecaoBoleto::Registro, u"2"}, {TSecaoBoleto::Compensacao, u"3"}};

inline QString Nome(const char16_t* base, const char16_t* sufixo) {
    return QString::fromUtf16(base) + QString::fromUtf16(sufixo);
}

// Every logo of the section removed.
inline void RemoverLogos(TDesenhoSecao& s) {
    std::erase_if(s.Itens, [](const TItemBoleto& i) { return i.Tipo == TItemBoleto::Logo; });
}

// The CIP caption and box of each full section removed, with the rule at their left.
inline void RemoverCIP(TDesenhoBoleto& d) {
    for (const TSecaoCompleta& c : SecoesCompletas) {
        TDesenhoSecao& s = d.Secao(c.Secao);
        std::erase_if(s.Itens, [](const TItemBoleto& i) {
            return i.Nome.startsWith(QLatin1String("txtCIP"), Qt::CaseInsensitive) ||
                   (i.Tipo == TItemBoleto::Texto && i.Desenho == u"CIP") ||
                   (i.Tipo == TItemBoleto::Vertical && i.Left == 97);
        });
    }
}

// Every design text `de` of the full sections becomes `para`.
inline void TrocarLegenda(TDesenhoBoleto& d, QStringView de, const QString& para, bool entregaTambem = false) {
    for (TDesenhoSecao& s : d.Secoes) {
        if (!entregaTambem && &s == &d.Secao(TSecaoBoleto::Entrega)) continue;
        for (TItemBoleto& i : s.Itens)
            if (i.Tipo == TItemBoleto::Texto && !i.Nome.startsWith(QLatin1String("txt")) && i.Desenho == de) i.Desenho = para;
    }
}

// The rules of a kind at a place.
inline void ParaCadaRegra(TDesenhoSecao& s, TItemBoleto::TTipo tipo, int posicao,
                          const std::function<void(TItemBoleto&)>& f) {
    for (TItemBoleto& i : s.Itens)
        if (i.Tipo == tipo && (tipo == TItemBoleto::Vertical ? i.Left : i.Top) == posicao) f(i);
}

inline TItemBoleto TextoNovo(const QString& nome, int l, int t, int w, int h, int pt, bool negrito, char al,
                             const QString& desenho = {}) {
    return TItemBoleto{TItemBoleto::Texto, nome, l, t, w, h, pt, negrito, al, desenho, false};
}
inline TItemBoleto LogoNovo(const QString& nome, const QString& banco, int l, int t, int w, int h) {
    return TItemBoleto{TItemBoleto::Logo, nome, l, t, w, h, 0, false, 'L', banco, false};
}

} // namespace korvo::desenho
