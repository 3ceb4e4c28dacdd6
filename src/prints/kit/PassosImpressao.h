#pragma once
// The steps that the certificate and guide prints of every family share: the product
// check, the batch stamping block, the observation built from its parts and cut into
// the pieces that go on its lines, and the line-break remover of the forms.
//
// A family describes its statements with one TSqlImpressao (how its lines are written,
// which orders they take, the program tags they carry) and calls the steps on the host
// form it received:
//
//   const TSqlImpressao sql{.Forma = TFormaSql::Plana, .Pedidos = TPedidosDoDocumento::ListaIn,
//                           .TagVerificacao = "/*PRG#8637*/"};
//   const int comestivel = VerificaProdutos(form, sql);    // message + Abort() when none
//   CarimbaLotes(form, sql, TipoDocumento(form));
//   QString obs = JuntaObservacao({form.edObsGeral->text(), form.Memo1->Text()}, {}, "OBS: ");
//   while (!obs.isEmpty()) rd.ImpF(l++, col, CortaPedaco(obs, {.Largura = 132, .PreencheDepois = '*'}), ...);
#include <QChar>
#include <QString>
#include <QStringList>
#include <memory>

namespace korvo {

class TF_CertificadoInspecao;
class TMemo;
class TQuery;

// How the lines of a family's statements are written: the certificates' indented lines
// or the full-page guides' flat ones.
enum class TFormaSql { Recuada, Plana };

// Which orders the statements take: the order (and, in the stamping block, the product)
// of Q_Relatorio's current row, bound as SEQUENCIAL_PEDIDO and SEQUENCIAL_PRODUTO, or
// every order of the IN-list key 0 (KORVO.CLAUSULA_IN), with no key bound.
enum class TPedidosDoDocumento { PedidoDaLinha, ListaIn };

struct TSqlImpressao {
    TFormaSql Forma = TFormaSql::Recuada;
    TPedidosDoDocumento Pedidos = TPedidosDoDocumento::PedidoDaLinha;
    const char* TagVerificacao = nullptr;   // program tag after the product check's SELECT
    const char* TagSelecao = nullptr;       // after the stamping block's SELECT
    const char* TagAtualizacao = nullptr;   // after the stamping block's UPDATE
};

// The statements, line by line.
QStringList LinhasVerificacaoProdutos(const TSqlImpressao& sql);
QStringList LinhasCarimboLotes(const TSqlImpressao& sql);

// Runs the product check for the document: the COMESTIVEL of the first row returned.
// No row: the error message "Não há produtos para imprimir!" and the silent abort
// (EAbort); the query object is freed on every path.
int VerificaProdutos(TF_CertificadoInspecao& form, const TSqlImpressao& sql);

// The document type of the stamping: "G" for item 0 of RororiRadioGroup1 (transit
// guide), "C" for any other.
QString TipoDocumento(const TF_CertificadoInspecao& form);

// Runs the stamping block: the production batches get the document type and the form's
// iNumeroCertificado. With PedidoDaLinha the keys come from Q_Relatorio's current row.
void CarimbaLotes(TF_CertificadoInspecao& form, const TSqlImpressao& sql, const QString& tipo);

// The stamping block of a print that stamps row after row: its statement is built once,
// at the first stamping, and run again with each row's keys (the same statement and
// values as CarimbaLotes).
class TCarimboLotes {
public:
    explicit TCarimboLotes(const TSqlImpressao& sql);
    ~TCarimboLotes();
    TCarimboLotes(const TCarimboLotes&) = delete;
    TCarimboLotes& operator=(const TCarimboLotes&) = delete;
    void Carimba(TF_CertificadoInspecao& form, const QString& tipo);

private:
    TSqlImpressao m_sql;
    std::unique_ptr<TQuery> m_bloco;
};

// The observation of the full-page family and the Tarvena guide's memo: Trim of the
// memo (trimmed first unless aparaMemo is false), a blank and the order's observation.
QString ObservacaoDoMemoEDoPedido(const QString& memo, const QString& doPedido, bool aparaMemo = true);

// A memo joined or rewritten for one print gets the text given back when the guard goes,
// however the print ends (the family decides which text: its own, trimmed, JuntaLinhas).
class TMemoDevolvido {
public:
    TMemoDevolvido(TMemo& memo, QString devolvido);
    ~TMemoDevolvido();
    TMemoDevolvido(const TMemoDevolvido&) = delete;
    TMemoDevolvido& operator=(const TMemoDevolvido&) = delete;

private:
    TMemo& m_memo;
    QString m_devolvido;
};

// The observation of the compact family: the parts, each trimmed, joined with the
// separator, JuntaLinhas of the result (every line trimmed, one blank after each), and
// the prefix before it when it is not empty.
QString JuntaObservacao(const QStringList& partes, const QString& separador, const QString& prefixo);

// How one piece of an observation is cut from the front of the text.
struct TCortePedaco {
    int Largura = 0;               // characters taken (and removed) from the text
    QChar PreencheAntes = QChar(); // when set: the text padded with it up to Largura first
    bool Limpa = true;             // the piece trimmed and its line breaks turned to blanks
    QChar PreencheDepois = QChar();// when set: the piece padded with it up to Largura
};

// The next piece of the text, which loses the characters taken.
QString CortaPedaco(QString& texto, const TCortePedaco& corte);

// The text with each CR and LF among its first n characters replaced by a blank, n
// being the length of the text trimmed (codes up to 32); nothing else changes. Both
// certificate forms' RemoveQuebraLinha are this.
QString RemoveQuebraLinha(const QString& texto);

} // namespace korvo
