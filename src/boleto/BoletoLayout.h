#pragma once
// The slip layouts: one A4 page of four sections (delivery receipt, payer's receipt,
// registration form, compensation form) drawn on the banded layout model. A layout is
// built from the design of its components (TItemBoleto, in layout pixels at 96 per inch
// inside the section) and filled by name: the fills of TTitulo write captions, memo
// lines, pictures, font sizes, visibility, places and stacking, the two optional
// sections and the title.
//
// Drawing order inside a section: the items in their order, later ones over earlier
// ones; every rule is drawn after the texts and pictures, so that no rule is broken by
// a text. Texts are drawn without a background, except a bank-name label that holds a
// name (it covers the logos laid out under it); an empty text draws nothing, so an
// emptied label never hides a logo.

#include "platform/layout/Layout.h"

#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>

#include <vector>

namespace korvo {

// The design of one component, in layout pixels inside its section.
struct TItemBoleto {
    enum TTipo { Texto, Memo, Logo, Horizontal, Vertical, Pontilhada, Barras };
    TTipo Tipo = Texto;
    QString Nome;
    int Left = 0, Top = 0, Width = 0, Height = 0;
    int Pontos = 8;
    bool Negrito = false;
    char Alinhamento = 'L';   // 'L', 'C', 'R'
    QString Desenho;          // design text; bank code of a logo
    bool Justificado = false; // memo in full justification
};

// The sections, in print order.
enum class TSecaoBoleto { Entrega, Recibo, Registro, Compensacao };

// The design of a layout: each section's band name, height and components.
struct TDesenhoSecao {
    QString Banda;
    int Altura = 0;
    std::vector<TItemBoleto> Itens;

    TItemBoleto* Procurar(const QString& nome);
    TItemBoleto& Item(const QString& nome);   // raises when missing
    void Remover(const QString& nome);
    // Inserts after the named component (at the end when the name is empty).
    void Inserir(const TItemBoleto& item, const QString& depoisDe = {});
    // Moves everything whose top is at `top` or below by `dy`; vertical rules that run
    // across `top` grow by `dy`.
    void Deslocar(int top, int dy);
};
struct TDesenhoBoleto {
    TDesenhoSecao Secoes[4];
    TDesenhoSecao& Secao(TSecaoBoleto s) { return Secoes[static_cast<int>(s)]; }
};

// The standard design (all four sections, every component).
TDesenhoBoleto DesenhoBoletoPadrao();

// A text of a slip layout: nothing at all is drawn for an empty caption.
class TTextoBoleto : public TLayoutLabel {
public:
    void Print(const TLayoutContext& ctx, const QRectF& band, TLayoutPage& page) const override;
};

// A logo image: the bank's picture as designed, shown or emptied by the fill.
class TLogoBoleto : public TLayoutImage {
public:
    QString Banco;
    QImage Desenho;
    void Esvaziar() { Picture = QImage(); }
    void Restaurar() { Picture = Desenho; }
};

// The picture of a bank's logo: the bank's short name in a box, drawn here, 136 x 32
// layout pixels at three device pixels each. One shared picture per bank, stretched to
// every image that shows it, so that a PDF holds one copy of it.
QImage LogoBanco(const QString& banco);

class TFormBoleto : public TLayoutReport {
public:
    explicit TFormBoleto(const TDesenhoBoleto& desenho);
    ~TFormBoleto() override;

    TLayoutBand& Banda(TSecaoBoleto s) const { return *m_bandas[static_cast<int>(s)]; }
    TSecaoBoleto SecaoDe(const TLayoutItem& item) const;
    bool Existe(const QString& nome) const { return m_itens.contains(nome.toLower()); }
    // The component of that name; raises when the layout has none.
    TLayoutItem& Item(const QString& nome) const;
    TTextoBoleto& Texto(const QString& nome) const;
    TLogoBoleto& Logo(const QString& nome) const;
    TLayoutBarcode& Barras(const QString& nome) const;
    // The logos of a section.
    std::vector<TLogoBoleto*> Logos(TSecaoBoleto s) const;

    void Escrever(const QString& nome, const QString& texto) const { Texto(nome).Caption = texto; }
    void EscreverLinhas(const QString& nome, const QStringList& linhas) const;
    QStringList Linhas(const QString& nome) const;
    void Fonte(const QString& nome, double pontos) const { Texto(nome).Font.Size = pontos; }
    void Visivel(const QString& nome, bool visivel) const { Item(nome).Enabled = visivel; }
    // Places the component at (left, top) layout pixels of its section.
    void Mover(const QString& nome, double left, double top) const;
    void MoverTop(const QString& nome, double top) const;
    void Frente(const QString& nome) const;
    void Fundo(const QString& nome) const;
    // The bars of an interleaved 2 of 5 pattern ("Erro" draws none), stretched to the
    // component's width.
    void DesenharBarras(const QString& nome, const QString& padrao) const;

    // The printer that an Imprimir of this layout uses; empty: the system's default.
    QString Impressora;

private:
    TLayoutBand* m_bandas[4] = {};
    QHash<QString, TLayoutItem*> m_itens;
};

// Layout pixels (96 per inch) and millimetres.
inline double PxParaMm(double px) { return TLayoutUnits::ToMm(px); }

} // namespace korvo
