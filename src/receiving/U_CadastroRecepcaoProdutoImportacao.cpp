// The spreadsheet import of traced items and the reports of its error log.
#include "platform/rtl/Exceptions.h"
#include "receiving/U_CadastroRecepcaoProdutoDetalhe.h"

namespace korvo {

// Each of these form methods does nothing but raise an Exception saying that the import is
// unavailable. A call therefore changes no data and doesn't return normally, so a handler that
// calls one has to expect the raise, even for the error log.
void TF_CadastroRecepcaoProdutoDetalhe::ImportarPlanilha() { throw Exception(QStringLiteral("Importação indisponível")); }
void TF_CadastroRecepcaoProdutoDetalhe::BTN_LayoutClick(QObject*) { throw Exception(QStringLiteral("Importação indisponível")); }
void TF_CadastroRecepcaoProdutoDetalhe::BTN_InconsistenciasClick(QObject*) { throw Exception(QStringLiteral("Importação indisponível")); }
void TF_CadastroRecepcaoProdutoDetalhe::GravaLogErro(const QString&, double, double) { throw Exception(QStringLiteral("Importação indisponível")); }
void TF_CadastroRecepcaoProdutoDetalhe::ExcluiLogErro(double) { throw Exception(QStringLiteral("Importação indisponível")); }

} // namespace korvo
