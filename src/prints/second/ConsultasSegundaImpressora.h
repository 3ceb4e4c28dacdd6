#pragma once
// The statements of the second-printer certificates and guides that are their own: the
// statement grouped by outgoing invoice of the note-grouped documents, the Mirtaldo
// guide's rebuilt report statement, the company-3 query of the plant rule and the
// billing date of a company; and the order selection of the orders grid into IN-list
// key 0.
#include "platform/rtl/DateTime.h"

#include <QStringList>
#include <QVariant>

namespace korvo {

class TF_CertificadoInspecao;
class TQuery;

// One row per product (and per certificate-composition row of the product) of every
// outgoing invoice in situation "G" or "I" of the orders under IN-list key 0, ordered by
// invoice (NOTAS) and product code. With the note data, the statement also carries
// QTDE_ITEM_NOTA (rows of the same invoice) and the order's OBSERVACAO_CERTIFICADO.
QStringList LinhasRelatorioPorNota(bool comDadosDaNota);

// Replaces the statement of Q_Relatorio by the grouped one above and opens it.
void AbreRelatorioPorNota(TQuery& relatorio, bool comDadosDaNota);

// The Mirtaldo guide's statement: one row per product of each order under IN-list key
// 0, NOTAS the invoice number or "first a last"; one line of text.
QString TextoRelatorioMirtaldo();
// Closes the query, clears its statement, adds the one above and opens it.
void ReabreConsultaRelatorio(TQuery*& consulta);

// The plant rule: a first row whose sender is exactly "TOLVERSA" has company 3's legal
// name as sender (empty without that company) and "FRIGORIFICO MIRTALDO LTDA" as
// shipper. True when the rule applies.
bool RegraDaPlanta(const QString& remetenteDaPrimeiraLinha, QString& remetente, QString& embarcador);
QStringList LinhasRazaoSocialEmpresa3();

// The billing-date statement, the company code bound as :CODIGO_EMPRESA.
QStringList LinhasDataFaturamento();
// The billing date of the company; today's date when the company code is null, the
// statement yields no row or a null date, or it fails in any way.
TDateTime DataFaturamentoOuHoje(const QVariant& codigoEmpresa);
// Whether the billing-date statement yields a row for the company (false also when it
// fails).
bool TemDataFaturamento(const QVariant& codigoEmpresa);

// Empties IN-list key 0 and inserts the SEQUENCIAL_PEDIDO of every row selected in
// DBGrid2, once each in the order of the grid, moving Q_Pedidos to each of them.
void SelecionaPedidosDaGrade(TF_CertificadoInspecao& form);

} // namespace korvo
