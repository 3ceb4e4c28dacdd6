/*
 * Builds the widgets, queries and report component of the stand-alone certificate form, gives the
 * edits their starting texts and lays them out as labelled rows. Q_Certificado_Avulsa gets its
 * statement here from StatementItens, while Q_Empresa gets just its object name. The constructor
 * opens neither query, so both must be open before a print reads their fields. The layout code
 * copies the edit pointers into a table, so it has to follow their creation.
 */
#include "prints/kit/U_CertificadoInspecaoAvulsa.h"

#include "prints/kit/PassosImpressao.h"

#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace korvo {

namespace {

// Sets the starting text before EmMaiusculas is attached; the defaults passed below are already in
// upper case. The parent owns the returned edit.
QLineEdit* EditMaiusculo(QWidget* parent, const char* nome, const QString& texto = {}) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(nome));
    e->setText(texto);
    EmMaiusculas(e);
    return e;
}

} // namespace

// Queries, report and controls are created with the form as parent, so Qt deletes them with it and
// the destructor has nothing to release.
TF_CertificadoInspecaoAvulsa::TF_CertificadoInspecaoAvulsa(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("F_CertificadoInspecaoAvulsa"));
    setWindowTitle(QStringLiteral("Certificado Inspeção Avulsa"));

    Edit1 = EditMaiusculo(this, "Edit1", QStringLiteral("FALQUETE"));
    Edit2 = EditMaiusculo(this, "Edit2");
    // The trailing blank here and in "S.I.F. " separates the fixed prefix from the text that
    // follows it.
    Edit3 = EditMaiusculo(this, "Edit3", QStringLiteral("PLACA: "));
    Edit4 = EditMaiusculo(this, "Edit4");
    Edit5 = EditMaiusculo(this, "Edit5", QStringLiteral("00:00:00"));
    Edit6 = EditMaiusculo(this, "Edit6");
    Edit7 = EditMaiusculo(this, "Edit7", QStringLiteral("03"));
    Edit8 = EditMaiusculo(this, "Edit8");
    Edit9 = EditMaiusculo(this, "Edit9", QStringLiteral("1"));
    Edit10 = EditMaiusculo(this, "Edit10", QStringLiteral("0"));
    Edit11 = EditMaiusculo(this, "Edit11", QStringLiteral("GRAUS"));
    Edit12 = EditMaiusculo(this, "Edit12");
    Edit13 = EditMaiusculo(this, "Edit13");
    Edit14 = EditMaiusculo(this, "Edit14", QStringLiteral("S.I.F. "));
    Edit15 = EditMaiusculo(this, "Edit15");
    Memo1 = new TMemo(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));

    Q_Certificado_Avulsa = new TQuery(this);
    Q_Certificado_Avulsa->setObjectName(QStringLiteral("Q_Certificado_Avulsa"));
    Q_Certificado_Avulsa->SQL().SetLines(StatementItens());
    Q_Empresa = new TQuery(this);
    Q_Empresa->setObjectName(QStringLiteral("Q_Empresa"));

    RDprint1 = new TRDprint(this);
    RDprint1->setObjectName(QStringLiteral("RDprint1"));
    // At 17 characters per inch, 136 columns take 8 inches of width. Cell positions outside 44
    // lines by 136 columns do not fit this page.
    RDprint1->SetTamanhoQteLinhas(44);
    RDprint1->SetTamanhoQteColunas(136);
    RDprint1->SetPitch(pt17);

    auto* campos = new QFormLayout;
    // The order of this table is the order on screen, which differs from the numbering of the
    // edits. Edit11 has an empty label because it continues the degrees row above it.
    const struct {
        const char* rotulo;
        QLineEdit* edit;
    } linhas[] = {
        {"Nota Fiscal Nº ", Edit8}, {"Série", Edit9}, {"Graus", Edit10}, {"", Edit11},
        {"Ponto de Embarque:", Edit12}, {"Remetente:", Edit13}, {"Marca ou Letreiro:", Edit1},
        {"Consignatário:", Edit2}, {"Estabelecimento de Origem:", Edit14}, {"Embarcador:", Edit15},
        {"Meio de Transporte:", Edit3}, {"Destino:", Edit4}, {"Hora de Lacração do veículo:", Edit5},
        {"Nº dop Lacre:", Edit6}, {"Quantidade de via(s):", Edit7},
    };
    // The labels are narrow UTF-8 literals, so fromUtf8 is needed to keep accents such as the one
    // in "Série".
    for (const auto& l : linhas) campos->addRow(QString::fromUtf8(l.rotulo), l.edit);
    campos->addRow(QStringLiteral("Observação"), Memo1);
    (new QVBoxLayout(this))->addLayout(campos);
}

TF_CertificadoInspecaoAvulsa::~TF_CertificadoInspecaoAvulsa() = default;

// The korvo:: qualifier is needed: without it the name would find this member again and recurse
// without end.
QString TF_CertificadoInspecaoAvulsa::RemoveQuebraLinha(const QString& texto) const { return korvo::RemoveQuebraLinha(texto); }

// Weight and volume are grouping columns as well as summed ones, so identical entries of a product
// collapse into one row. Two entries of weight 10 with the same volume and nature give PESO 10 and
// PESO_TOTAL 20, if the product has at most one composition row.
QStringList TF_CertificadoInspecaoAvulsa::StatementItens() {
    // The outer join keeps products without a composition row; their description falls back to the
    // certificate description, then to the billing one.
    return {QStringLiteral("select t.sequencial_produto,"),
            QStringLiteral("       p.codigo_produto,"),
            QStringLiteral("       decode(c.descricao,null,nvl(p.descricao_certificado,p.descricao_faturamento), c.descricao) descricao,"),
            QStringLiteral("       t.peso,"),
            QStringLiteral("       t.volume,"),
            QStringLiteral("       t.natureza,"),
            QStringLiteral("       sum(t.peso) peso_total,"),
            QStringLiteral("       sum(t.volume) volume_total"),
            QStringLiteral(" from korvo_ven.temp_certificado_avulsa t,"),
            QStringLiteral("       korvo_ven.produto p,"),
            QStringLiteral("       korvo_ven.composicao_certificado c"),
            QStringLiteral(" where p.sequencial_produto = t.sequencial_produto"),
            QStringLiteral("   and p.sequencial_produto = c.sequencial_produto(+)"),
            QStringLiteral("group by t.sequencial_produto,"),
            QStringLiteral("       p.codigo_produto,"),
            QStringLiteral("       decode(c.descricao,null,nvl(p.descricao_certificado,p.descricao_faturamento), c.descricao),"),
            QStringLiteral("       t.peso,"),
            QStringLiteral("       t.volume,"),
            QStringLiteral("       t.natureza")};
}

} // namespace korvo
