/*
 * Turns a slip design, four lists of plain component records in layout pixels, into a printable
 * report, and gives the fills access to its components by name. The design methods edit those
 * lists before a form exists, raising where a needed name is missing. The form constructor then
 * walks the sections in order, makes one band for each and one layout item for each record, and
 * indexes the named items. After that the fills work through the index: lookups raise on an
 * unknown name or a wrong kind, and places given in pixels are converted to millimetres on the way
 * in.
 */
#include "boleto/BoletoLayout.h"

#include "platform/layout/LayoutRender.h"
#include "platform/rtl/Exceptions.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace korvo {

// --- Design ----------------------------------------------------------------------------

TItemBoleto* TDesenhoSecao::Procurar(const QString& nome) {
    // The first match in drawing order wins, whatever the case of the letters. Unnamed rules share
    // the empty name, so a search for an empty name finds the first of them.
    for (TItemBoleto& i : Itens)
        if (i.Nome.compare(nome, Qt::CaseInsensitive) == 0) return &i;
    return nullptr;
}

// The reference points into the vector Itens, so an Inserir or Remover on the same section can
// leave it dangling. Finish with it first, or fetch it again afterwards.
TItemBoleto& TDesenhoSecao::Item(const QString& nome) {
    if (TItemBoleto* i = Procurar(nome)) return *i;
    throw Exception(QStringLiteral("O leiaute do boleto não tem o componente %1 na seção %2").arg(nome, Banda));
}

// Unlike Item, a missing name is no error here, and every component that bears the name goes, not
// just the first.
void TDesenhoSecao::Remover(const QString& nome) {
    std::erase_if(Itens, [&](const TItemBoleto& i) { return i.Nome.compare(nome, Qt::CaseInsensitive) == 0; });
}

void TDesenhoSecao::Inserir(const TItemBoleto& item, const QString& depoisDe) {
    if (depoisDe.isEmpty()) {
        Itens.push_back(item);
        return;
    }
    // The name may itself live in an element of Itens, as when a caller passes the Nome of an item
    // it holds. It is read only here and in the lookup below, before the insertion can move the
    // elements.
    auto it = std::find_if(Itens.begin(), Itens.end(),
                           [&](const TItemBoleto& i) { return i.Nome.compare(depoisDe, Qt::CaseInsensitive) == 0; });
    // Item repeats the same search, so it must raise here, and `it + 1` below is formed only from
    // a real element.
    if (it == Itens.end()) Item(depoisDe); // raises
    Itens.insert(it + 1, item);
}

void TDesenhoSecao::Deslocar(int top, int dy) {
    // With top 80 and dy 30, an item at 80 moves to 110, while a vertical rule at 61 with height
    // 40 ends at 101, past the line, and grows to 70. A rule that ends exactly at 80 stays as it
    // is. Items meant for the gap have to be inserted after the shift, or they would move too.
    for (TItemBoleto& i : Itens) {
        if (i.Top >= top) i.Top += dy;
        else if (i.Tipo == TItemBoleto::Vertical && i.Top + i.Height > top) i.Height += dy;
    }
}

// --- Components ---------------------------------------------------------------------------

void TTextoBoleto::Print(const TLayoutContext& ctx, const QRectF& band, TLayoutPage& page) const {
    // The base call is skipped whole, which matters for the bank-name labels: they are not
    // transparent, and an emptied one must leave the logo under it visible.
    if (!Caption.isEmpty()) TLayoutLabel::Print(ctx, band, page);
}

namespace {

QString NomeLogo(const QString& banco) {
    static const QHash<QString, QString> nomes = {
        {QStringLiteral("033"), QStringLiteral("Santander")}, {QStringLiteral("246"), QStringLiteral("ABC")},
        {QStringLiteral("212"), QStringLiteral("Original")},  {QStringLiteral("399"), QStringLiteral("HSBC")},
        {QStringLiteral("356"), QStringLiteral("Real")},      {QStringLiteral("748"), QStringLiteral("Sicredi")},
        {QStringLiteral("341"), QStringLiteral("Itaú")},      {QStringLiteral("653"), QStringLiteral("Voiter")},
        {QStringLiteral("756"), QStringLiteral("Sicoob")},    {QStringLiteral("707"), QStringLiteral("Daycoval")},
        {QStringLiteral("224"), QStringLiteral("Fibra")},     {QStringLiteral("643"), QStringLiteral("Pine")},
        {QStringLiteral("329"), QStringLiteral("QI")},        {QStringLiteral("604"), QStringLiteral("Industrial")},
        {QStringLiteral("457"), QStringLiteral("UY3")},       {QStringLiteral("094"), QStringLiteral("Finaxis")},
        {QStringLiteral("104"), QStringLiteral("CAIXA")},     {QStringLiteral("021"), QStringLiteral("BANESTES")},
    };
    // A code without an entry is its own name, so the picture then shows the number.
    return nomes.value(banco, banco);
}

// Pictures are drawn at this many device pixels per layout pixel.
constexpr int EscalaLogo = 3;

} // namespace

QImage LogoBanco(const QString& banco) {
    // The cache lives as long as the process. QImage shares its pixel data between copies, so each
    // form that shows the bank refers to the same picture as long as nobody paints on its copy.
    static QHash<QString, QImage> cache;
    if (auto it = cache.constFind(banco); it != cache.constEnd()) return *it;
    const int largura = 136, altura = 32;

    // 136 x 32 layout pixels at three device pixels each give 408 x 96.
    const int w = std::max(1, largura * EscalaLogo), h = std::max(1, altura * EscalaLogo);
    QImage img(w, h, QImage::Format_Grayscale8);
    img.fill(Qt::white);
    // 96 x 3 = 288 dots per inch, or 11339 per metre once rounded, so that the 408 pixels still
    // measure 136 layout pixels.
    const int dpm = qRound(96.0 * EscalaLogo / 0.0254);
    img.setDotsPerMeterX(dpm);
    img.setDotsPerMeterY(dpm);
    {
        // The painter has its own block so that it ends before the image is copied into the cache.
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        const double borda = EscalaLogo * 1.5;
        p.setPen(QPen(QColor(60, 60, 60), borda));
        // Inset by half the pen, since a stroke is centred on its path and the outer half would
        // otherwise be cut off at the image's edge.
        p.drawRect(QRectF(borda / 2, borda / 2, w - borda, h - borda));
        QFont fonte(QStringLiteral("Liberation Sans"));
        fonte.setBold(true);
        const QString nome = NomeLogo(banco);
        // The largest size that fits the box with a margin.
        double tamanho = h * 0.6;
        fonte.setPixelSize(std::max(1, int(tamanho)));
        // Two border widths stay free on each side: 408 - 4 x 4.5 = 390 pixels for the name.
        const double folga = w - 4 * borda;
        // Starts at 57.6, which is set as 57 pixels, and goes down one at a time. The lower limit
        // ends the loop for a name that fits at no size, with the pixel size still above zero.
        while (tamanho > 4 && QFontMetricsF(fonte).horizontalAdvance(nome) > folga) {
            tamanho -= 1;
            fonte.setPixelSize(int(tamanho));
        }
        p.setFont(fonte);
        p.setPen(QColor(20, 20, 20));
        p.drawText(QRectF(0, 0, w, h), Qt::AlignCenter, nome);
    }
    cache.insert(banco, img);
    return img;
}

// --- Layout ----------------------------------------------------------------------------------

TFormBoleto::TFormBoleto(const TDesenhoBoleto& desenho) {
    PageSize = QPageSize(QPageSize::A4);
    Orientation = QPageLayout::Portrait;
    MarginTop = 5;
    MarginBottom = 0;
    MarginLeft = 10;
    MarginRight = 10;
    const TLayoutBandType tipos[4] = {TLayoutBandType::Title, TLayoutBandType::SubDetail, TLayoutBandType::SubDetail,
                                      TLayoutBandType::Summary};
    // The index s is also the value of TSecaoBoleto, which Banda and SecaoDe rely on, so the bands
    // must be made in the order of that enumeration.
    for (int s = 0; s < 4; ++s) {
        const TDesenhoSecao& secao = desenho.Secoes[s];
        TLayoutBand* banda = AddBand(tipos[s], PxParaMm(secao.Altura), secao.Banda);
        m_bandas[s] = banda;
        for (const TItemBoleto& d : secao.Itens) {
            TLayoutItem* item = nullptr;
            // Each kind has to set `item`, because the lines after the switch write through it. A
            // new kind in TTipo needs its own case here.
            switch (d.Tipo) {
            case TItemBoleto::Texto:
            case TItemBoleto::Memo: {
                auto* t = banda->Add<TTextoBoleto>(d.Nome);
                t->Caption = d.Desenho;
                t->Font.Size = d.Pontos;
                t->Font.Bold = d.Negrito;
                // Justification takes precedence over the alignment letter, and a letter other
                // than 'C' or 'R' means left.
                t->Alignment = d.Justificado ? Qt::AlignJustify
                               : d.Alinhamento == 'C' ? Qt::AlignHCenter
                               : d.Alinhamento == 'R' ? Qt::AlignRight
                                                      : Qt::AlignLeft;
                t->WordWrap = true;
                // A bank-name label covers the logos laid out under it.
                if (d.Nome.startsWith(QLatin1String("txtNomeBanco"), Qt::CaseInsensitive)) t->Transparent = false;
                item = t;
                break;
            }
            case TItemBoleto::Logo: {
                auto* l = banda->Add<TLogoBoleto>(d.Nome);
                l->Banco = d.Desenho;
                // The picture is kept twice: Esvaziar clears only Picture, and Restaurar brings it
                // back from Desenho.
                l->Desenho = LogoBanco(d.Desenho);
                l->Picture = l->Desenho;
                l->Fit = TImageFit::Stretch;
                item = l;
                break;
            }
            case TItemBoleto::Horizontal:
            case TItemBoleto::Vertical:
            case TItemBoleto::Pontilhada: {
                auto* r = banda->Add<TLayoutShape>(d.Nome);
                r->Shape = d.Tipo == TItemBoleto::Vertical ? TLayoutShape::VerticalLine : TLayoutShape::HorizontalLine;
                r->PenWidth = PxParaMm(1);
                if (d.Tipo == TItemBoleto::Pontilhada) r->PenStyle = Qt::DotLine;
                item = r;
                break;
            }
            case TItemBoleto::Barras: {
                auto* b = banda->Add<TLayoutBarcode>(d.Nome);
                item = b;
                break;
            }
            }
            item->Left = PxParaMm(d.Left);
            item->Top = PxParaMm(d.Top);
            item->Width = PxParaMm(d.Width);
            item->Height = PxParaMm(d.Height);
            // Keys are in lower case, so lookups ignore case as the design's do. Unnamed rules are
            // left out and cannot be reached by name. If a name occurred twice, the later
            // component would replace the earlier one in the index.
            if (!d.Nome.isEmpty()) m_itens.insert(d.Nome.toLower(), item);
        }
    }
}

TFormBoleto::~TFormBoleto() = default;

TSecaoBoleto TFormBoleto::SecaoDe(const TLayoutItem& item) const {
    for (int s = 0; s < 4; ++s) {
        const TLayoutBand& b = *m_bandas[s];
        // The item is found by address, not by name, so an item of another form raises even when
        // its name exists here.
        for (int i = 0; i < b.ItemCount(); ++i)
            if (b.Item(i) == &item) return static_cast<TSecaoBoleto>(s);
    }
    throw Exception(QStringLiteral("O componente %1 não é deste leiaute").arg(item.Name));
}

TLayoutItem& TFormBoleto::Item(const QString& nome) const {
    // The hash gives a null pointer for an unknown key, which becomes an exception here, so
    // callers can use the reference without a test.
    TLayoutItem* i = m_itens.value(nome.toLower());
    if (!i) throw Exception(QStringLiteral("O leiaute do boleto não tem o componente %1").arg(nome));
    return *i;
}

namespace {
template <class T>
T& Como(TLayoutItem& i) {
    // A name that exists but belongs to another kind of component raises as well, for example a
    // logo asked for as a text.
    if (auto* t = dynamic_cast<T*>(&i)) return *t;
    throw Exception(QStringLiteral("O componente %1 do leiaute do boleto não é do tipo esperado").arg(i.Name));
}
} // namespace

TTextoBoleto& TFormBoleto::Texto(const QString& nome) const { return Como<TTextoBoleto>(Item(nome)); }
TLogoBoleto& TFormBoleto::Logo(const QString& nome) const { return Como<TLogoBoleto>(Item(nome)); }
TLayoutBarcode& TFormBoleto::Barras(const QString& nome) const { return Como<TLayoutBarcode>(Item(nome)); }

std::vector<TLogoBoleto*> TFormBoleto::Logos(TSecaoBoleto s) const {
    // The band keeps its items; these pointers are good only while the form lives.
    std::vector<TLogoBoleto*> logos;
    const TLayoutBand& b = Banda(s);
    for (int i = 0; i < b.ItemCount(); ++i)
        if (auto* l = dynamic_cast<TLogoBoleto*>(b.Item(i))) logos.push_back(l);
    return logos;
}

void TFormBoleto::EscreverLinhas(const QString& nome, const QStringList& linhas) const {
    Texto(nome).Caption = linhas.join(QLatin1Char('\n'));
}

QStringList TFormBoleto::Linhas(const QString& nome) const {
    const QString& c = Texto(nome).Caption;
    // Splitting an empty text would give one empty line, so the empty caption is handled apart and
    // Linhas returns no lines.
    return c.isEmpty() ? QStringList() : c.split(QLatin1Char('\n'));
}

void TFormBoleto::Mover(const QString& nome, double left, double top) const {
    TLayoutItem& i = Item(nome);
    i.Left = PxParaMm(left);
    i.Top = PxParaMm(top);
}

void TFormBoleto::MoverTop(const QString& nome, double top) const { Item(nome).Top = PxParaMm(top); }

void TFormBoleto::Frente(const QString& nome) const {
    TLayoutItem& i = Item(nome);
    // Stacking is a matter of the component's own band, so the section is looked up first.
    Banda(SecaoDe(i)).BringToFront(&i);
}

void TFormBoleto::Fundo(const QString& nome) const {
    TLayoutItem& i = Item(nome);
    Banda(SecaoDe(i)).SendToBack(&i);
}

void TFormBoleto::DesenharBarras(const QString& nome, const QString& padrao) const {
    TLayoutBarcode& b = Barras(nome);
    if (padrao == u"Erro") {
        b.Pattern.clear();
        return;
    }
    int unidades = 0;
    // Counts the width of the pattern in narrow units: a '1' is a wide element of 3, anything else
    // a narrow one of 1. "1010" makes 3 + 1 + 3 + 1 = 8 units, so 80 mm of width give a narrow
    // element of 10 mm.
    for (QChar e : padrao) unidades += e == u'1' ? 3 : 1;
    b.Pattern = padrao;
    // Must equal the 3 used in the count above, or the bars would no longer fill the component's
    // width exactly.
    b.WideRatio = 3.0;
    // An empty pattern has no units; the test avoids a division by zero.
    b.NarrowWidth = unidades > 0 ? b.Width / unidades : 0;
}

} // namespace korvo
