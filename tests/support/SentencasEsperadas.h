#pragma once
// The certificates' statements over the IN-list, line by line as the prints write them:
// the product check and the batch stamping block, each with its tag or none. Shared by
// the tests of the print steps and of the prints that send them.
#include <QString>
#include <QStringList>

namespace korvo::test {

inline QStringList VerificacaoProdutosEsperada(const QString& tag) {
    return {"SELECT " + (tag.isEmpty() ? QString() : tag + " ") + "DISTINCT NVL(PROD.COMESTIVEL, 0) COMESTIVEL ",
            "  FROM KORVO_MAT.NOTA_SAIDA         NOTA,",
            "       KORVO_VEN.ITEM_SAIDA_PRODUTO ITEM,",
            "       KORVO_VEN.PRODUTO            PROD",
            " WHERE NOTA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA",
            "   AND ITEM.SEQUENCIAL_PRODUTO = PROD.SEQUENCIAL_PRODUTO",
            "   AND NOTA.SEQUENCIAL_PEDIDO in (SELECT NUMERO FROM KORVO.CLAUSULA_IN WHERE CHAVE=0)"};
}

inline QStringList CarimboEsperado(const QString& tagSelecao) {
    return {"BEGIN",
            "FOR REG IN (SELECT " + (tagSelecao.isEmpty() ? QString() : tagSelecao + " ") + "LE.ID_LOTE_ENTRADA",
            "              FROM KORVO_FIS.EMPRESA E,",
            "                   KORVO_VEN.PEDIDO P,",
            "                   KORVO_VEN.ITEM_PEDIDO IP,",
            "                   KORVO_VEN.ITEM_PEDIDO_LOTE IPL,",
            "                   KORVO_PCP.LOTE_ENTRADA LE",
            "             WHERE E.CODIGO_EMPRESA = P.CODIGO_EMPRESA",
            "               AND P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO",
            "               AND IP.SEQUENCIAL_ITEM_PEDIDO = IPL.SEQUENCIAL_ITEM_PEDIDO",
            "               AND IPL.ID_ITEM_PEDIDO_LOTE = LE.ID_ITEM_PEDIDO_LOTE",
            "               AND TO_CHAR(E.SIF) = LE.CODIGO_SIF",
            "               AND IP.SEQUENCIAL_PEDIDO IN (select numero from korvo.clausula_in where chave = 0))",
            " LOOP",
            "   UPDATE KORVO_PCP.LOTE_ENTRADA",
            "      SET TIPO_DOCUMENTO = :TIPO_DOCUMENTO,",
            "          NUMERO_DOCUMENTO = :NUMERO_DOCUMENTO",
            "    WHERE ID_LOTE_ENTRADA = REG.ID_LOTE_ENTRADA;",
            " END LOOP;",
            "END;"};
}

} // namespace korvo::test
