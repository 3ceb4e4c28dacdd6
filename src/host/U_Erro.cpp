/*
 * Turns an exception into what the user sees. Translate chooses by the message text: the
 * accounting mark leads to the list of inconsistencies, and other messages go to the database for
 * a readable text, shown in one dialog that also keeps the raw message for copying. The accounting
 * path records the inconsistencies, shows them if there are rows, and clears them afterwards, even
 * when the list fails. Both paths run SQL, and an error raised there leaves Translate for its
 * caller.
 */
#include "host/U_Erro.h"

#include "host/U_ProcessarContabilizacaoInconsistencia.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

#include <QApplication>
#include <QClipboard>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <memory>

namespace korvo {

TF_Erro* F_Erro = nullptr;

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QColor kAzulMarinho(0, 0, 128);

// The design pictures: a white card with a navy frame, and the error sign.
QPixmap fundo(const QSize& size) {
    QPixmap p(size);
    p.fill(Qt::white);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(kAzulMarinho, 2));
    // The pen is 2 wide and centred on the outline, so the inset of 1 keeps the frame inside the
    // picture: at width 479 the outline runs from 1 to 478 and the stroke from 0 to 479.
    g.drawRoundedRect(QRectF(1, 1, size.width() - 2, size.height() - 2), 8, 8);
    return p;
}

QPixmap icone(QWidget* w) { return w->style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(48, 48); }

} // namespace

QString MensagemDaExcecao(const std::exception& e) {
    // The library's own exceptions already hold a QString; the what() of others is read as UTF-8.
    if (const auto* k = dynamic_cast<const Exception*>(&e)) return k->Message();
    return QString::fromUtf8(e.what());
}

TF_Erro::TF_Erro(QWidget* parent) : TForm(parent) {
    setObjectName(QStringLiteral("F_Erro"));
    SetCaption(QStringLiteral("Mensagem"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(479, 208);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);

    // Created before the other children because Qt stacks later siblings on top: this picture
    // covers the whole form and would hide those made earlier.
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, 479, 208);
    Image1->setPixmap(fundo(size()));
    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(87, 12, 53, 57);
    Image2->setAlignment(Qt::AlignCenter);
    Image2->setPixmap(icone(this));

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(87, 72, 305, 90);
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    QPalette mp = Memo1->palette();
    mp.setColor(QPalette::Text, kAzulMarinho);
    mp.setColor(QPalette::Base, Qt::white);
    Memo1->setPalette(mp);

    SpeedButton1 = new TSpeedButton(this, QStringLiteral("SpeedButton1"), QStringLiteral("&OK"));
    SpeedButton1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    SpeedButton1->setGeometry(190, 172, 100, 25);
    SpeedButton1->setCursor(Qt::PointingHandCursor);
    QFont bf = SpeedButton1->font();
    bf.setBold(true);
    SpeedButton1->setFont(bf);
    QPalette bp = SpeedButton1->palette();
    bp.setColor(QPalette::ButtonText, kAzulMarinho);
    SpeedButton1->setPalette(bp);

    PopupMenu1 = new TPopupMenu(this, QStringLiteral("PopupMenu1"));
    Copiarinformaestcnicas1 = PopupMenu1->Add(QStringLiteral("Copiarinformaestcnicas1"), QStringLiteral("Copiar informações técnicas"));
    Fechar1 = PopupMenu1->Add(QStringLiteral("Fechar1"), QStringLiteral("Fechar"), QKeySequence(Qt::Key_Return));
    // Qt treats the main Return and the keypad Enter as different keys. This list replaces the
    // single shortcut given above.
    Fechar1->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    // Puts PopupMenu1 in place of the text box's standard context menu.
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Memo1, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) { PopupMenu1->popup(Memo1->mapToGlobal(p)); });

    SpeedButton1->OnClick = [this](QObject* s) { SpeedButton1Click(s); };
    Fechar1->OnClick = [this](QObject* s) { SpeedButton1Click(s); };
    Copiarinformaestcnicas1->OnClick = [this](QObject* s) { Copiarinformaestcnicas1Click(s); };
}

TF_Erro::~TF_Erro() {
    // The event handlers' error route tests F_Erro before using it, so the global must not outlive
    // the dialog. The comparison spares another instance registered there.
    if (F_Erro == this) F_Erro = nullptr;
}

void TF_Erro::SpeedButton1Click(QObject*) { SetModalResult(mrOk); }

// "a", line feed, "b" gives "a" CR LF "b" CR LF. An empty memo gives an empty text, not a lone CR
// LF.
QString TF_Erro::TextoMemo() const {
    QString t = Memo1->toPlainText();
    if (t.isEmpty()) return {};
    t.replace(QLatin1Char('\n'), kCrLf);
    return t + kCrLf;
}

QString TF_Erro::TextoCopia() const {
    return QStringLiteral("****** Mensagem Exibida ******") + kCrLf + TextoMemo() + kCrLf + kCrLf +
           QStringLiteral("****** Mensagem Técnica ******") + kCrLf + sMensagemTecnica + kCrLf;
}

void TF_Erro::Copiarinformaestcnicas1Click(QObject*) { QGuiApplication::clipboard()->setText(TextoCopia()); }

void TF_Erro::Translate(QObject*, const std::exception& e) {
    const QString mensagem = MensagemDaExcecao(e);
    // The mark is matched case-sensitively, anywhere in the message.
    if (mensagem.contains(QLatin1String("CTB_ONLINE"))) inconsistenciaContabil();
    else mensagemComum(mensagem);
}

void TF_Erro::mensagemComum(const QString& mensagem) {
    // Stored before the query, so the raw message is kept even if the lookup raises. An error
    // arriving while the dialog is open replaces it along with the shown text.
    sMensagemTecnica = mensagem;
    QString texto;
    {
        // The inner block destroys the query before ShowModal starts to wait for the user.
        auto q = std::make_unique<TQuery>();
        q->SQL().Add(QStringLiteral("select korvo.pkg_erro.mensagem_erro(:1) mensagem from dual"));
        q->ParamByName(QStringLiteral("1"))->SetAsString(mensagem);
        q->Open();
        texto = q->FieldByName(QStringLiteral("mensagem"))->AsString();
    }
    // A message the database has no text for is shown as it came.
    if (Trim(texto).isEmpty()) texto = mensagem;
    Memo1->setPlainText(texto);
    // A second error while the dialog is open shows in the same dialog.
    if (isVisible()) return;
    // Subtracts the form's middle from the middle of the usable area: for 1920 x 1040 at the
    // origin, (959, 519) less (239, 103) puts the corner at (720, 416).
    if (QScreen* s = QGuiApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());
    ShowModal();
}

void TF_Erro::inconsistenciaContabil() {
    const auto bloco = [](const QStringList& linhas) {
        auto q = std::make_unique<TQuery>();
        // The lines are joined with nothing between them: the leading blanks of the second line
        // are what separates it from BEGIN.
        q->SQL().Add(linhas.join(QString()));
        q->ExecSQL();
    };
    const QStringList limpeza = {QStringLiteral("BEGIN"), QStringLiteral("  KORVO_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;"),
                                 QStringLiteral("  DELETE KORVO_FIS.INCONSISTENCIA_CONTABILIZACAO;"), QStringLiteral("END;")};
    // Must run before the form is created, since the form's constructor already opens the query on
    // the table.
    bloco({QStringLiteral("BEGIN"), QStringLiteral("  KORVO_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;"), QStringLiteral("END;")});
    TF_ProcessarContabilizacaoInconsistencia* lista = nullptr;
    try {
        lista = new TF_ProcessarContabilizacaoInconsistencia(nullptr);
        // The constructor has opened the query once; it is read again here, and the list is shown
        // only if rows came back.
        lista->Q_Inconsistencia->Close();
        lista->Q_Inconsistencia->Open();
        if (!lista->Q_Inconsistencia->IsEmpty()) lista->ShowModal();
    } catch (...) {
        // lista is still null when the constructor itself raised. The rows are cleared on this
        // path too, and then the original exception goes on to the caller.
        if (lista) lista->Release();
        bloco(limpeza);
        throw;
    }
    // Freed once the current message has been handled.
    lista->Release();
    // Waits until ShowModal has returned, because the list and its report read the rows being
    // deleted.
    bloco(limpeza);
}

} // namespace korvo
