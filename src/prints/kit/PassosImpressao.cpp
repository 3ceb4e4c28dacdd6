/*
 * Holds the steps that prints share around their report: checking that the order has products,
 * stamping the certificate or guide number on its batches, and preparing observation text. The SQL
 * is assembled as lists of lines from a TSqlImpressao, which chooses between one order bound from
 * the current row of Q_Relatorio and a list of orders read from a table. The functions that run
 * the SQL bind keys only in the first case. The text functions join observation parts and then cut
 * them into pieces of fixed width, consuming the text as they go.
 */
#include "prints/kit/PassosImpressao.h"

#include "common/Rotinas.h"
#include "common/U_KORVO.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "prints/kit/U_CertificadoInspecao.h"

#include <memory>

namespace korvo {

namespace {

QString Com(const char* tag, const QString& antes, const QString& depois) {
    return tag ? antes + QLatin1String(tag) + QLatin1Char(' ') + depois : antes + depois;
}

QStringList Planas(QStringList linhas) {
    for (QString& l : linhas) l = l.trimmed();
    return linhas;
}

// Q_Relatorio must stand on the row being printed. Pass comProduto only for a statement that has
// the product parameter: the stamping block has it, the product check does not.
void VinculaChavesDaLinha(TQuery& consulta, TF_CertificadoInspecao& form, bool comProduto) {
    TQuery& q = *form.Q_Relatorio;
    consulta.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))
        ->SetAsInteger(q.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsLargeInt());
    if (comProduto)
        consulta.ParamByName(QStringLiteral("SEQUENCIAL_PRODUTO"))
            ->SetAsInteger(q.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->AsLargeInt());
}

} // namespace

// Both variants select the distinct COMESTIVEL values, a null counting as 0, so an empty result
// means that no product was found on the invoices. The list variant takes its orders from
// KORVO.CLAUSULA_IN under key 0; those rows must be there before the query runs.
QStringList LinhasVerificacaoProdutos(const TSqlImpressao& sql) {
    const char* tag = sql.TagVerificacao;
    if (sql.Pedidos == TPedidosDoDocumento::ListaIn) {
        const QStringList linhas{
            Com(tag, QStringLiteral("SELECT "), QStringLiteral("DISTINCT NVL(PROD.COMESTIVEL, 0) COMESTIVEL ")),
            QStringLiteral("  FROM KORVO_MAT.NOTA_SAIDA         NOTA,"),
            QStringLiteral("       KORVO_VEN.ITEM_SAIDA_PRODUTO ITEM,"),
            QStringLiteral("       KORVO_VEN.PRODUTO            PROD"),
            QStringLiteral(" WHERE NOTA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA"),
            QStringLiteral("   AND ITEM.SEQUENCIAL_PRODUTO = PROD.SEQUENCIAL_PRODUTO"),
            QStringLiteral("   AND NOTA.SEQUENCIAL_PEDIDO in (SELECT NUMERO FROM KORVO.CLAUSULA_IN WHERE CHAVE=0)")};
        return sql.Forma == TFormaSql::Plana ? Planas(linhas) : linhas;
    }
    // The flat text for a single order is written out separately, since it differs from the
    // indented one in more than its margins, such as where the blanks around commas stand.
    if (sql.Forma == TFormaSql::Plana)
        return {Com(tag, QStringLiteral("SELECT "), QStringLiteral("DISTINCT NVL(PROD.COMESTIVEL,0) COMESTIVEL")),
                QStringLiteral("FROM KORVO_MAT.NOTA_SAIDA NOTA"),
                QStringLiteral(", KORVO_VEN.ITEM_SAIDA_PRODUTO ITEM"),
                QStringLiteral(", KORVO_VEN.PRODUTO PROD"),
                QStringLiteral("WHERE NOTA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA"),
                QStringLiteral("AND ITEM.SEQUENCIAL_PRODUTO    = PROD.SEQUENCIAL_PRODUTO"),
                QStringLiteral("AND NOTA.SEQUENCIAL_PEDIDO     = :SEQUENCIAL_PEDIDO")};
    return {Com(tag, QStringLiteral("SELECT "), QStringLiteral("DISTINCT NVL(PROD.COMESTIVEL,0) COMESTIVEL ")),
            QStringLiteral("  FROM KORVO_MAT.NOTA_SAIDA NOTA "),
            QStringLiteral("     , KORVO_VEN.ITEM_SAIDA_PRODUTO ITEM "),
            QStringLiteral("     , KORVO_VEN.PRODUTO PROD"),
            QStringLiteral(" WHERE NOTA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA"),
            QStringLiteral("   AND ITEM.SEQUENCIAL_PRODUTO    = PROD.SEQUENCIAL_PRODUTO "),
            QStringLiteral("   AND NOTA.SEQUENCIAL_PEDIDO     = :SEQUENCIAL_PEDIDO")};
}

// Builds a PL/SQL block that loops over the batches of the order and writes document type and
// number on each. The join on E.SIF keeps only batches whose CODIGO_SIF equals the company's own.
// The block holds no COMMIT, so the change belongs to whatever transaction the connection has.
QStringList LinhasCarimboLotes(const TSqlImpressao& sql) {
    const bool plana = sql.Forma == TFormaSql::Plana;
    // The margin of a line, dropped in the flat form; the words of the statement are the same in
    // both.
    const auto recuo = [plana](const char* espacos) { return plana ? QString() : QLatin1String(espacos); };
    QStringList linhas{
        QStringLiteral("BEGIN"),
        Com(sql.TagSelecao, QStringLiteral("FOR REG IN (SELECT "), QStringLiteral("LE.ID_LOTE_ENTRADA")),
        recuo("              ") + QStringLiteral("FROM KORVO_FIS.EMPRESA E,"),
        recuo("                   ") + QStringLiteral("KORVO_VEN.PEDIDO P,"),
        recuo("                   ") + QStringLiteral("KORVO_VEN.ITEM_PEDIDO IP,"),
        recuo("                   ") + QStringLiteral("KORVO_VEN.ITEM_PEDIDO_LOTE IPL,"),
        recuo("                   ") + QStringLiteral("KORVO_PCP.LOTE_ENTRADA LE"),
        recuo("             ") + QStringLiteral("WHERE E.CODIGO_EMPRESA = P.CODIGO_EMPRESA"),
        recuo("               ") + QStringLiteral("AND P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO"),
        recuo("               ") + QStringLiteral("AND IP.SEQUENCIAL_ITEM_PEDIDO = IPL.SEQUENCIAL_ITEM_PEDIDO"),
        recuo("               ") + QStringLiteral("AND IPL.ID_ITEM_PEDIDO_LOTE = LE.ID_ITEM_PEDIDO_LOTE"),
        recuo("               ") + QStringLiteral("AND TO_CHAR(E.SIF) = LE.CODIGO_SIF")};
    // The last condition of either branch also closes the parenthesis opened by "FOR REG IN (", so
    // a condition added after it must take that parenthesis over. The list branch names no
    // product: one run covers the listed orders whole, while the other stamps one product of one
    // order.
    if (sql.Pedidos == TPedidosDoDocumento::ListaIn) {
        linhas << recuo("               ") +
                      QStringLiteral("AND IP.SEQUENCIAL_PEDIDO IN (select numero from korvo.clausula_in where chave = 0))");
    } else {
        linhas << recuo("               ") + QStringLiteral("AND IP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO")
               << recuo("               ") + QStringLiteral("AND IP.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO)");
    }
    linhas << recuo(" ") + QStringLiteral("LOOP")
           << Com(sql.TagAtualizacao, recuo("   ") + QStringLiteral("UPDATE "), QStringLiteral("KORVO_PCP.LOTE_ENTRADA"))
           << recuo("      ") + QStringLiteral("SET TIPO_DOCUMENTO = :TIPO_DOCUMENTO,")
           << recuo("          ") + QStringLiteral("NUMERO_DOCUMENTO = :NUMERO_DOCUMENTO")
           << recuo("    ") + QStringLiteral("WHERE ID_LOTE_ENTRADA = REG.ID_LOTE_ENTRADA;")
           << recuo(" ") + QStringLiteral("END LOOP;")
           << QStringLiteral("END;");
    return linhas;
}

// Returns COMESTIVEL of the first row found, or ends the print when there is none.
int VerificaProdutos(TF_CertificadoInspecao& form, const TSqlImpressao& sql) {
    auto consulta = std::make_unique<TQuery>();
    consulta->SQL().SetLines(LinhasVerificacaoProdutos(sql));
    if (sql.Pedidos == TPedidosDoDocumento::PedidoDaLinha) VinculaChavesDaLinha(*consulta, form, false);
    consulta->Open();
    if (consulta->IsEmpty()) {
        MessageDlg(QStringLiteral("Não há produtos para imprimir!"), TMsgDlgType::mtError, mbOK);
        consulta.reset();
        // Abort leaves by raising. Nothing may go on from here, because consulta has just been
        // released and the return below would dereference a null pointer.
        Abort();
    }
    return consulta->FieldByName(QStringLiteral("COMESTIVEL"))->AsInteger();
}

QString TipoDocumento(const TF_CertificadoInspecao& form) {
    // Only item 0 gives "G"; any other index, including -1 for no choice, gives "C".
    return form.RororiRadioGroup1->ItemIndex() != 0 ? QStringLiteral("C") : QStringLiteral("G");
}

void CarimbaLotes(TF_CertificadoInspecao& form, const TSqlImpressao& sql, const QString& tipo) {
    // Builds and frees a query for this one call. To stamp many rows, keep one TCarimboLotes,
    // which holds on to its query.
    TCarimboLotes(sql).Carimba(form, tipo);
}

TCarimboLotes::TCarimboLotes(const TSqlImpressao& sql) : m_sql(sql) {}
TCarimboLotes::~TCarimboLotes() = default;

void TCarimboLotes::Carimba(TF_CertificadoInspecao& form, const QString& tipo) {
    // The query is created at the first stamping and reused later, so a print that stamps nothing
    // never builds the block.
    if (!m_bloco) {
        m_bloco = std::make_unique<TQuery>();
        m_bloco->SQL().SetLines(LinhasCarimboLotes(m_sql));
    }
    TQuery& bloco = *m_bloco;
    // Keys are bound again at each call, since the report row may have moved since the last one.
    // The list form has no key parameters to bind.
    if (m_sql.Pedidos == TPedidosDoDocumento::PedidoDaLinha) VinculaChavesDaLinha(bloco, form, true);
    bloco.ParamByName(QStringLiteral("TIPO_DOCUMENTO"))->SetAsString(tipo);
    bloco.ParamByName(QStringLiteral("NUMERO_DOCUMENTO"))->SetAsInteger(form.iNumeroCertificado);
    bloco.ExecSQL();
}

QString ObservacaoDoMemoEDoPedido(const QString& memo, const QString& doPedido, bool aparaMemo) {
    // The outer Trim removes the joining blank when either side is empty. aparaMemo therefore
    // matters only for the end of the memo: "abc\r\n" and "x" give "abc x" with it, and keep the
    // line break without it.
    return Trim((aparaMemo ? Trim(memo) : memo) + QLatin1Char(' ') + doPedido);
}

TMemoDevolvido::TMemoDevolvido(TMemo& memo, QString devolvido) : m_memo(memo), m_devolvido(std::move(devolvido)) {}

// Runs at the end of the scope, also when the print raises. It sets the text given to the
// constructor, not necessarily what the memo held then, and the memo must still exist.
TMemoDevolvido::~TMemoDevolvido() { m_memo.SetText(m_devolvido); }

QString JuntaObservacao(const QStringList& partes, const QString& separador, const QString& prefixo) {
    QStringList aparadas;
    // Parts are trimmed but empty ones stay in the list, so each still brings its separator: "a",
    // "" and "b" with "; " join to "a; ; b" before JuntaLinhas.
    for (const QString& p : partes) aparadas << Trim(p);
    QString texto = JuntaLinhas(aparadas.join(separador));
    // The prefix is put only before a text with something to show, so an empty observation prints
    // no lone label.
    if (!Trim(texto).isEmpty()) texto = prefixo + texto;
    return texto;
}

// Takes the next piece off the front of texto, which the caller's string loses. With Largura 10,
// "abc def ghijk" yields "abc def gh" and leaves "ijk". Largura must be above 0, or a loop waiting
// for the text to run out would not end.
QString CortaPedaco(QString& texto, const TCortePedaco& corte) {
    if (!corte.PreencheAntes.isNull() && texto.size() < corte.Largura)
        texto += ReplicaCaractere(corte.PreencheAntes, corte.Largura - static_cast<int>(texto.size()));
    QString pedaco = texto.left(corte.Largura);
    texto.remove(0, corte.Largura);
    // Cleaning comes after the cut, so line breaks and outer blanks still count towards the width
    // of the piece.
    if (corte.Limpa) pedaco = RemoveQuebraLinha(Trim(pedaco));
    // This fill comes last because the trimming may have shortened the piece: "ijk" with "*" and
    // width 10 becomes "ijk" and 7 asterisks. An empty text gives a piece of fill characters
    // alone.
    if (!corte.PreencheDepois.isNull() && pedaco.size() < corte.Largura)
        pedaco += ReplicaCaractere(corte.PreencheDepois, corte.Largura - static_cast<int>(pedaco.size()));
    return pedaco;
}

QString RemoveQuebraLinha(const QString& texto) {
    QString resultado = texto;
    const qsizetype n = Trim(texto).size();
    for (qsizetype i = 0; i < n; ++i)
        if (resultado[i] == QLatin1Char('\r') || resultado[i] == QLatin1Char('\n')) resultado[i] = QLatin1Char(' ');
    return resultado;
}

} // namespace korvo
