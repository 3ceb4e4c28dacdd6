// The spreadsheet import of traced items and the reports of its error log, on the
// receiving editing form. The import itself is TImportaItensRastreados; the reports are
// TppLayout and TppInconsistencia.
#include "platform/db/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/spreadsheet/Workbook.h"
#include "platform/ui/Dialogs.h"
#include "receiving/U_CadastroRecepcaoProdutoDetalhe.h"
#include "receiving/U_ImportaItensRastreados.h"
#include "receiving/U_RelatoriosImportacao.h"

#include <QFileDialog>

namespace korvo {

QString TF_CadastroRecepcaoProdutoDetalhe::VerificaAplicativoPlanilha(const QString& arquivo) const {
    // The file readers stand in for the spreadsheet application: they serve the kinds
    // of file the import reads, on the Excel road.
    return TWorkbook::Serves(arquivo) ? QStringLiteral("Excel") : QStringLiteral("NENHUM");
}

void TF_CadastroRecepcaoProdutoDetalhe::ImportaExcel(const QString& arquivo, double idRecepcao) {
    TImportaItensRastreados(Q_ImportaItens).ImportaExcel(arquivo, idRecepcao, [this] { RecarregaImportacao(); });
}

void TF_CadastroRecepcaoProdutoDetalhe::ImportaOpenOffice(const QString& arquivo, double idRecepcao) {
    TImportaItensRastreados(Q_ImportaItens).ImportaOpenOffice(arquivo, idRecepcao, [this] { RecarregaImportacao(); });
}

void TF_CadastroRecepcaoProdutoDetalhe::RecarregaImportacao() {
    Q_Inconsistencias->Close();
    Q_Inconsistencias->Open();
    Q_Itens->Close();
    Q_Itens->Open();
}

void TF_CadastroRecepcaoProdutoDetalhe::ImportarPlanilha() {
    if (MessageDlg(QStringLiteral("Deseja fazer a Importação dos Itens Rastreados"), TMsgDlgType::mtConfirmation, mbYesNo) == mrYes) {
        // A transfer or a closed reception takes no import; a reception not stored yet
        // is saved first, so that the items and the file have their reception.
        PreparaAlteracaoItens();
        if (DLG_ImportaExcel->exec() == QDialog::Accepted && !DLG_ImportaExcel->selectedFiles().isEmpty()) {
            const QString arquivo = DLG_ImportaExcel->selectedFiles().constFirst();
            const QString aplicativo = VerificaAplicativoPlanilha(arquivo);
            if (aplicativo == QLatin1String("NENHUM")) {
                ApplicationMessageBox(QStringLiteral("Não existe nenhum Software necessário para importar a Planilha!\r"
                                                     "Verifique a instalação do Microsoft Office ou OpenOffice"),
                                      QStringLiteral(".:: Advertência ::."), MB_OK | MB_ICONERROR);
            } else {
                const double id = IdRecepcao();
                if (aplicativo == QLatin1String("Excel")) ImportaExcel(arquivo, id);
                else ImportaOpenOffice(arquivo, id);
                TImportaItensRastreados::GravaArquivoImportado(arquivo, id);
                Q_Inconsistencias->Close();
                Q_Inconsistencias->Open();
                if (Q_Inconsistencias->IsEmpty())
                    MessageDlg(QStringLiteral("Arquivo Importado com Sucesso!"), TMsgDlgType::mtInformation, mbOK);
                else
                    MessageDlg(QStringLiteral("Arquivo Importado com Inconsistências, Verifique."), TMsgDlgType::mtError, mbOK);
            }
        }
    }
    Q_Itens->Close();
    Q_Itens->Open();
}

void TF_CadastroRecepcaoProdutoDetalhe::BTN_LayoutClick(QObject*) {
    TppLayout relatorio;
    VisualizaRelatorio(this, relatorio);
}

void TF_CadastroRecepcaoProdutoDetalhe::BTN_InconsistenciasClick(QObject*) {
    TppInconsistencia relatorio(Q_Inconsistencias);
    VisualizaRelatorio(this, relatorio);
}

void TF_CadastroRecepcaoProdutoDetalhe::GravaLogErro(const QString& motivo, double idRecepcao, double sequencia) {
    TImportaItensRastreados::GravaLogErro(motivo, idRecepcao, sequencia);
}

void TF_CadastroRecepcaoProdutoDetalhe::ExcluiLogErro(double idRecepcao) {
    TImportaItensRastreados::ExcluiLogErro(idRecepcao);
}

} // namespace korvo
