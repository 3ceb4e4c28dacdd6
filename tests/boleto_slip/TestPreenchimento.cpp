// The fills of the four slip layouts, read back from the filled form by component name.
#include "SlipTeste.h"

#include "boleto/Boleto021.h"
#include "boleto/Boleto104.h"
#include "boleto/Boleto5.h"
#include "boleto/Boleto5SemRegistro.h"

#include <QLocale>
#include <memory>

using namespace slipteste;

namespace {

using Form = std::unique_ptr<TFormBoleto>;

// Returns the caption by value, so a form built inside the call, as in Txt(t.MontarBoleto(), ...),
// may be destroyed at the end of the expression.
QString Txt(const Form& f, const char* nome) { return f->Texto(QString::fromLatin1(nome)).Caption; }
QString Txt(const TFormBoleto& f, const char* nome) { return f.Texto(QString::fromLatin1(nome)).Caption; }
// Form positions are in millimetres while the expectations are in pixels at 96 per inch: 25.4 mm
// gives 96 and 12.7 mm gives 48.
double Px(double mm) { return mm * 96 / 25.4; }

// Takes the fixed clock from ComSlip, which installs it before each test and removes it
// afterwards. A processing date of 13/12/2024 in the expectations comes from that clock.
class Preenchimento : public ComSlip {};

TEST_F(Preenchimento, EveryLayoutFillsTheStandardFieldsOfEachSection) {
    // The texts common to the four layouts, in every full section.
    for (const char* banco : {"001", "104", "021"}) {
        TTitulo t;
        PreencherSlip(t, QString::fromLatin1(banco));
        t.SetImprimeFichaRegistro(tSim);
        t.SetImprimeComprovanteEntrega(aSim);
        // A negative amount has to print as blank, while the 1050 cents of the next line print as
        // "10,50".
        t.SetValorCobrado(Currency::FromCents(-100));
        t.SetDescontoAbatimento(Currency::FromCents(1050));
        const Form f = t.MontarBoleto();
        SCOPED_TRACE(banco);
        for (const char* sufixo : {"", "2", "3"}) {
            // Builds the component name of one section: "txtAceite" with the suffix "2" becomes
            // "txtAceite2", and the empty suffix leaves the base name, which belongs to the first
            // section.
            auto n = [&](const char* base) { return QString::fromLatin1(base) + QString::fromLatin1(sufixo); };
            EXPECT_EQ(f->Texto(n("txtDataVencimento")).Caption, "15/08/2025");
            EXPECT_EQ(f->Texto(n("txtDataDocumento")).Caption, "01/08/2025");
            EXPECT_EQ(f->Texto(n("txtDataProcessamento")).Caption, "13/12/2024");
            EXPECT_EQ(f->Texto(n("txtValorDocumento")).Caption, "1.234,56");
            EXPECT_EQ(f->Texto(n("txtValorDescontoAbatimento")).Caption, "10,50");
            EXPECT_EQ(f->Texto(n("txtValorCobrado")).Caption, "");
            EXPECT_EQ(f->Texto(n("txtSacadoNome")).Caption, "AÇOUGUE BOA CARNE");
            EXPECT_EQ(f->Texto(n("txtSacadoCPFCGC")).Caption, "CNPJ: 45.723.174/0001-10");
            EXPECT_EQ(f->Texto(n("txtSacadoRuaNumeroComplemento")).Caption, "RUA DAS PALMEIRAS, 250   LOJA 2");
            EXPECT_EQ(f->Texto(n("txtSacadoCEPBairroCidadeEstado")).Caption, "78005-100    CENTRO    CUIABÁ    MT");
            EXPECT_EQ(f->Texto(n("txtAceite")).Caption, "N");
        }
        // The delivery receipt has component names of its own, ending in Entrega, so the suffix
        // loop above does not reach them.
        EXPECT_EQ(Txt(f, "txtDataProcessamentoEntrega"), "13/12/2024");
        EXPECT_EQ(Txt(f, "txtValorDocumentoEntrega"), "1.234,56");
        EXPECT_EQ(f->ReportTitle, " Cobrança - NF5001  " + t.Cedente().ContaBancaria().Banco().Nome() + " - Sacado: Açougue Boa Carne");
        EXPECT_EQ(Txt(f, "txtLinhaDigitavel3"), t.CodigoBarra().LinhaDigitavel());
    }
}

TEST_F(Preenchimento, AmountsAndDatesIgnoreTheLocaleAndUnsetDatesPrintNothing) {
    const QLocale antes;
    // Under this locale 1234.56 would come out as 1,234.56, so a fill that used the default locale
    // would fail the checks below. The default is process-wide, hence the copy in antes and its
    // return right after the fill.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    TTitulo t;
    PreencherSlip(t, QStringLiteral("237"));
    // Zero stands for a date that is not set; the field must then stay blank instead of showing
    // the day that the number zero would convert to.
    t.SetDataDocumento(0);
    t.SetGeraObsevacaoPadraoVariaveis(1);
    t.SetValorAbatimento(Currency::FromCents(123400));
    t.SetDataVencimento(Data(2025, 8, 15));
    TBoleto b;
    t.PreencherBoleto(b);
    QLocale::setDefault(antes);
    EXPECT_EQ(Txt(b, "txtValorDocumento3"), "1.234,56");
    EXPECT_EQ(Txt(b, "txtDataDocumento3"), "");
    EXPECT_EQ(b.Linhas(QStringLiteral("txtInstrucoes")).value(0),
              "Conceder abatimento de R$ 1.234,00 para pagamento até 15/08/2025");
}

TEST_F(Preenchimento, InstructionLinesInTheirOrder) {
    struct Caso {
        const char* banco;
        const char* correspondente;
        QStringList esperadas;
    };
    // Built from the beneficiary's data in PreencherSlip: the company name, the CNPJ without its
    // mask, and the address from Endereco() rather than the single-line EnderecoCedente. The
    // complement "Galpão 3" does not appear.
    const QStringList fiduciarias = {
        "Titulo cedido fiduciariamente, não pagar diretamente a Vale Verde Alimentos S.A.",
        "Vale Verde Alimentos S.A. CNPJ: 11222333000181",
        "Rodovia BR-163, km 12 - 78850000 Distrito Industrial Primavera do Leste MT"};
    // The order is fixed: protest, discount, interest. The values come from the setters in the
    // loop below: 500 cents give "5,00" and 41 cents give "0,41".
    const QStringList geradas = {"Protestar em 20/09/2025", "Conceder desconto de R$ 5,00",
                                 "Cobrar juros de R$ 0,41 por dia de atraso para pagamento a partir de 16/08/2025"};
    const QStringList proprias = {"Linha um", "Linha dois"};
    // Bank 329 puts the slip's own lines before the generated ones, the other rows after them.
    // Correspondent 320 appends the fiduciary lines for 237, 104 and 399, but not for 021.
    const Caso casos[] = {
        {"329", "", proprias + geradas},
        {"237", "", geradas + proprias},
        {"237", "320", geradas + proprias + fiduciarias},
        {"104", "320", geradas + proprias + fiduciarias},
        {"021", "320", geradas + proprias},
        // Without registration the fiduciary warning stays too.
        {"399", "320", geradas + proprias + fiduciarias},
    };
    for (const Caso& c : casos) {
        TTitulo t;
        PreencherSlip(t, QString::fromLatin1(c.banco));
        // With registration off, MontarBoleto builds the TBoletoSemRegistro form for bank 399, so
        // this row runs the fill of that layout.
        if (QLatin1String(c.banco) == QLatin1String("399")) t.SetCobrancaRegistrada(0);
        t.Cedente().ContaBancaria().SetBancoCorrespondente(QString::fromLatin1(c.correspondente));
        t.SetGeraObsevacaoPadraoVariaveis(1);
        t.SetDataProtesto(Data(2025, 9, 20));
        t.SetValorDesconto(Currency::FromCents(500));
        t.SetValorMoraJuros(Currency::FromCents(41));
        t.SetDataMoraJuros(Data(2025, 8, 16));
        t.SetInstrucoes(proprias);
        const Form f = t.MontarBoleto();
        SCOPED_TRACE(std::string(c.banco) + "/" + c.correspondente);
        // QStringList compares element by element, so a missing, extra or swapped line fails. The
        // first and the third section must carry the same list.
        EXPECT_EQ(f->Linhas(QStringLiteral("txtInstrucoes")), c.esperadas);
        EXPECT_EQ(f->Linhas(QStringLiteral("txtInstrucoes3")), c.esperadas);
    }
    // Without GeraObsevacaoPadraoVariaveis only the slip's own lines.
    TTitulo t;
    PreencherSlip(t, QStringLiteral("237"));
    // The protest date is set but the generated lines are not asked for, so no "Protestar em" line
    // may appear.
    t.SetDataProtesto(Data(2025, 9, 20));
    t.SetInstrucoes(proprias);
    EXPECT_EQ(t.MontarBoleto()->Linhas(QStringLiteral("txtInstrucoes")), proprias);
}

TEST_F(Preenchimento, NossoNumeroValidationComesBeforeAnyWrite) {
    // Blank and all-zero numbers are refused alike, and the message quotes the text as it was
    // given: "000" is reported as (000), not as (0).
    for (const char* nn : {"", "0", "000"}) {
        TTitulo t;
        PreencherSlip(t, QStringLiteral("237"));
        t.SetNossoNumero(QString::fromLatin1(nn));
        EXPECT_EQ(boletoteste::MensagemDe([&] { t.MontarBoleto(); }),
                  QStringLiteral("Nosso Número em branco ou Inválido (%1)!").arg(QLatin1String(nn)));
    }
    TTitulo t;
    PreencherSlip(t, QStringLiteral("237"));
    t.SetNossoNumero(QStringLiteral("ABC"));
    // Letters must raise an error too, but not the blank-or-invalid message above. The two checks
    // together exclude both a silent success and a refusal by the first rule.
    const QString m = boletoteste::MensagemDe([&] { t.MontarBoleto(); });
    EXPECT_NE(m, "(no error)");
    EXPECT_FALSE(m.startsWith("Nosso Número")) << m.toStdString();
}

TEST_F(Preenchimento, BankRulesOfTheStandardLayout) {
    struct Caso {
        const char* banco;
        const char* correspondente;
        const char* carteira;
        const char* codigo;
        const char* legenda;
        const char* nomeBanco;
        double fonteNome;
        const char* carteiraImpressa;
    };
    // An empty nomeBanco means that the bank name label must be blank; otherwise it is a part of
    // the registered name. A null carteiraImpressa only requires that the wallet is not printed as
    // "RCR". Correspondent 707 in the row of 237 goes with the short caption, without the text in
    // parentheses.
    const Caso casos[] = {
        {"756", "", "09", "756-0", "Local de Pagamento (Pagável preferencialmente em qualquer Agência )", "", 10, nullptr},
        {"004", "", "09", "004-3", "Local de Pagamento (Pagável preferencialmente em qualquer Agência BANCO DO NORDESTE)", "BANCO DO NORDESTE", 8, nullptr},
        {"237", "707", "09", "237-4", "Local de Pagamento", "BRADESCO", 10, nullptr},
        {"033", "", "101", "033-7", "Local de Pagamento (Pagável preferencialmente em qualquer Agência )", "", 15, "RCR"},
        {"748", "", "09", "748-X", "Local de Pagamento (Pagável preferencialmente em qualquer Agência )", "", 10, nullptr},
        {"341", "", "09", "341-7", "Local de Pagamento (ATÉ O VENCIMENTO PAGUE PREFERENCIALMENTE NO ITAU)", "", 10, nullptr},
    };
    for (const Caso& c : casos) {
        TTitulo t;
        PreencherSlip(t, QString::fromLatin1(c.banco));
        t.Cedente().ContaBancaria().SetBancoCorrespondente(QString::fromLatin1(c.correspondente));
        t.SetCarteira(QString::fromLatin1(c.carteira));
        TBoleto b;
        // Fills a TBoleto directly instead of calling MontarBoleto, which chooses the form class
        // by bank. The rules of each bank are thus tested on the standard layout.
        t.PreencherBoleto(b);
        SCOPED_TRACE(c.banco);
        EXPECT_EQ(Txt(b, "txtCodigoBanco3"), c.codigo);
        EXPECT_EQ(Txt(b, "lblLocalPagamento"), c.legenda);
        const QString nome = QString::fromLatin1(c.nomeBanco);
        if (!nome.isEmpty()) EXPECT_TRUE(t.Cedente().ContaBancaria().Banco().Nome().contains(nome, Qt::CaseInsensitive));
        // Compares blank with blank, so a row fails both when a name is printed that should not be
        // and when an expected one is missing.
        EXPECT_EQ(Txt(b, "txtNomeBanco3").isEmpty(), nome.isEmpty());
        EXPECT_EQ(b.Texto(QStringLiteral("txtNomeBanco3")).Font.Size, c.fonteNome);
        if (c.carteiraImpressa) EXPECT_EQ(Txt(b, "txtCarteira3"), QString::fromLatin1(c.carteiraImpressa));
        else EXPECT_NE(Txt(b, "txtCarteira3"), "RCR");
    }
    // 341 without registration: the value block and its captions are empty.
    TTitulo t;
    PreencherSlip(t, QStringLiteral("341"));
    t.SetCobrancaRegistrada(0);
    // A positive amount, since a negative one prints blank anyway. The empty field below therefore
    // shows the rule for the unregistered slip.
    t.SetValorCobrado(Currency::FromCents(100));
    TBoleto b;
    t.PreencherBoleto(b);
    for (const char* n : {"txtCarteira3", "txtValorCobrado3", "lblOutrasDeducoes3", "lblOutrosAcrescimos3"}) EXPECT_EQ(Txt(b, n), "") << n;
}

TEST_F(Preenchimento, LogosShowOnlyTheBanksOwnAndNoEmptyLabelCoversIt) {
    TTitulo t;
    PreencherSlip(t, QStringLiteral("212"));
    TBoleto b;
    t.PreencherBoleto(b);
    // Checks both directions at once: the logo of 212 must have a picture, and the logo of another
    // bank must have none.
    for (TLogoBoleto* l : b.Logos(TSecaoBoleto::Compensacao))
        EXPECT_EQ(l->Picture.isNull(), l->Banco != u"212") << l->Name.toStdString();
    // The emptied label draws nothing over the logo.
    const TLayoutPages p = b.Generate();
    // Looks at the text items of the first page only; get_if gives null for the other kinds of
    // primitive, which are passed over.
    for (const TLayoutPrimitive& item : p.Pages.front().Items)
        if (const auto* d = std::get_if<TLayoutDrawText>(&item)) EXPECT_FALSE(d->Text.isEmpty());
}

TEST_F(Preenchimento, Bank399OnTheStandardLayout) {
    TTitulo t;
    PreencherSlip(t, QStringLiteral("399"));
    // The same bank and registration as in Bank399WithoutRegistration, but filled into the
    // standard form, where the bank's own values for species, currency and account code must
    // appear as well.
    t.SetCobrancaRegistrada(0);
    TBoleto b;
    t.PreencherBoleto(b);
    EXPECT_EQ(Txt(b, "txtEspecieDocumento3"), "PD");
    EXPECT_EQ(Txt(b, "txtEspecieMoeda3"), "REAL");
    EXPECT_EQ(Txt(b, "txtAgenciaCodigoCedente3"), "54321");
    EXPECT_EQ(Txt(b, "txtCodigoBaixa3"), "");
    EXPECT_EQ(Txt(b, "txtNomeBanco3"), "HSBC");
}

TEST_F(Preenchimento, BeneficiaryNameAddressAndGuarantor) {
    TTitulo t;
    PreencherSlip(t, QStringLiteral("237"));
    t.Cedente().ContaBancaria().SetBancoCorrespondente(QStringLiteral("637"));
    t.SacadoAvalista().SetNome(QStringLiteral("João da Silva"));
    t.SacadoAvalista().SetTipoInscricao(tiPessoaFisica);
    t.SacadoAvalista().SetNumeroCPFCGC(QStringLiteral("12345678901"));
    t.SetImprimeComprovanteEntrega(aSim);
    t.SetImprimeFichaRegistro(tSim);
    {
        // Each fill gets a new form in a scope of its own. A fill moves and disables components,
        // and what one leaves behind must not reach the checks of the next.
        TBoleto b;
        t.PreencherBoleto(b);
        EXPECT_EQ(Txt(b, "txtNomeCedente"), "FRIGORÍFICO VALE VERDE      CNPJ: 11222333000181");
        EXPECT_EQ(Txt(b, "txtNomeCedenteEntrega"), "FRIGORÍFICO VALE VERDE");
        EXPECT_EQ(Txt(b, "txtEnderecoCedente3"), "Rod. BR-163 km 12, Primavera do Leste/MT");
        // The tolerance absorbs rounding in the conversion between millimetres and pixels, which
        // an exact comparison of doubles would not.
        EXPECT_NEAR(Px(b.Item(QStringLiteral("txtNomeCedente3")).Left), 48, 0.01);
        EXPECT_NEAR(Px(b.Item(QStringLiteral("txtNomeCedente3")).Top), 63, 0.01);
        // A person is shown with the CPF mask.
        EXPECT_EQ(Txt(b, "txtSacadoAvalistaCPFCGC3"), "CPF: 123.456.789-01");
        EXPECT_EQ(Txt(b, "txtSacadoAvalistaNome"), "JOÃO DA SILVA");
    }
    // With this type the document number prints as typed, without the CPF mask or prefix. Clearing
    // the address in the next line disables its label and moves the name from 48, 63 to 8, 68
    // pixels.
    t.SacadoAvalista().SetTipoInscricao(tiOutro);
    t.Cedente().SetEnderecoCedente(QString());
    {
        TBoleto b;
        t.PreencherBoleto(b);
        EXPECT_EQ(Txt(b, "txtSacadoAvalistaCPFCGC"), "12345678901");
        EXPECT_FALSE(b.Item(QStringLiteral("txtEnderecoCedente2")).Enabled);
        EXPECT_NEAR(Px(b.Item(QStringLiteral("txtNomeCedente2")).Left), 8, 0.01);
        EXPECT_NEAR(Px(b.Item(QStringLiteral("txtNomeCedente2")).Top), 68, 0.01);
        EXPECT_NEAR(Px(b.Item(QStringLiteral("lblNomeCedente2")).Top), 59, 0.01);
    }
    // The guarantor's document number is still set. Without a name the caption and the number must
    // disappear too, so the name decides for the whole block.
    t.SacadoAvalista().SetNome(QString());
    TBoleto b;
    t.PreencherBoleto(b);
    for (const char* n : {"lblSacadoAvalista3", "txtSacadoAvalistaNome3", "txtSacadoAvalistaCPFCGC3"}) EXPECT_EQ(Txt(b, n), "") << n;
}

TEST_F(Preenchimento, TypeableLineOfThePayersReceipt) {
    for (const char* opcao : {"1", "0"}) {
        TTitulo t;
        PreencherSlip(t, QStringLiteral("001"));
        t.Cedente().SetLinhaDigitavelRecibPagador(QString::fromLatin1(opcao));
        TBoleto b;
        t.PreencherBoleto(b);
        // The typeable line and the label lblReciboSacado exclude each other: option "1" prints
        // the line with "Recibo Pagador" and disables the label, option "0" does the reverse.
        const bool mostra = QLatin1String(opcao) == QLatin1String("1");
        EXPECT_EQ(Txt(b, "txtLinhaDigitavel").isEmpty(), !mostra);
        EXPECT_EQ(b.Item(QStringLiteral("lblReciboSacado")).Enabled, !mostra);
        EXPECT_EQ(Txt(b, "lblReciboPagador"), mostra ? "Recibo Pagador" : "");
    }
}

TEST_F(Preenchimento, TheClockIsReadOncePerFill) {
    // Static, so that the lambda can count without a capture. TearDown removes this clock again,
    // before the counter could be used by another test.
    static int leituras = 0;
    DefinirRelogioSaidaBoleto([] {
        ++leituras;
        return Relogio();
    });
    TTitulo t;
    PreencherSlip(t, QStringLiteral("237"));
    t.SetImprimeComprovanteEntrega(aSim);
    t.SetImprimeFichaRegistro(tSim);
    // Set to zero just before the fill, so that readings made while the slip is prepared do not
    // count. A single reading gives all sections the same date, even when a fill runs across
    // midnight.
    leituras = 0;
    t.MontarBoleto();
    EXPECT_EQ(leituras, 1);
}

TEST_F(Preenchimento, Bank104) {
    TTitulo t;
    PreencherSlip(t, QStringLiteral("104"));
    t.SetImprimeFichaRegistro(tSim);
    t.Cedente().ContaBancaria().SetBoletoResponsabilidade(QStringLiteral("S"));
    t.Cedente().ContaBancaria().SetBancoCorrespondente(QStringLiteral("707"));
    const Form f = t.MontarBoleto();
    // An ASSERT, because the checks below use component names such as txtLinhaDigitavel4 that
    // belong to this layout and mean nothing on another form.
    ASSERT_NE(dynamic_cast<TBoleto104*>(f.get()), nullptr);
    const QString linha = t.CodigoBarra().LinhaDigitavel();
    EXPECT_EQ(Txt(f, "txtLinhaDigitavel4"), linha);
    EXPECT_EQ(Txt(f, "txtLinhaDigitavel3"), linha);
    EXPECT_EQ(Txt(f, "lblInstrucoes"), "Instruções (Texto de Responsabilidade do Sacador/Avalista)");
    // Ends in a full stop before the parenthesis, unlike the caption of the first section. The
    // comparison is exact, so the two texts must not be unified.
    EXPECT_EQ(Txt(f, "lblInstrucoes2"), "Instruções (Texto de Responsabilidade do Sacador/Avalista.)");
    EXPECT_EQ(Txt(f, "lblLocalPagamento3"), "Local de Pagamento");
    EXPECT_EQ(Txt(f, "txtCodigoBanco3"), "104-0");
    EXPECT_EQ(Txt(f, "txtNomeBanco3"), "");
    EXPECT_EQ(Txt(f, "txtNomeCedente3"), "FRIGORÍFICO VALE VERDE / BANCO DAYCOVAL S.A");
    EXPECT_FALSE(f->Existe(QStringLiteral("txtCIP3")));
    EXPECT_FALSE(f->Logo(QStringLiteral("imgNomeBanco2")).Picture.isNull());
    EXPECT_TRUE(Txt(f, "txtServicos").startsWith("SAC CAIXA: 0800 726 0101"));
    // The option is case-sensitive: "S" gives the text of the Sacador/Avalista, "s" that of the
    // Beneficiário.
    t.Cedente().ContaBancaria().SetBoletoResponsabilidade(QStringLiteral("s"));
    EXPECT_EQ(Txt(t.MontarBoleto(), "lblInstrucoes2"), "Instruções (Texto de Responsabilidade do Beneficiário)");
}

TEST_F(Preenchimento, Bank021PrintsTheKeyOfItsOwnBarcode) {
    TTitulo t;
    PreencherSlip(t, QStringLiteral("021"));
    t.SetImprimeFichaRegistro(tSim);
    // A leftover key that the fill must replace: the printed one has to come from the barcode of
    // this slip.
    t.SetChaveASBACE(QStringLiteral("stale"));
    t.Cedente().ContaBancaria().SetBancoCorrespondente(QStringLiteral("707"));
    const Form f = t.MontarBoleto();
    ASSERT_NE(dynamic_cast<TBoleto021*>(f.get()), nullptr);
    // The last 25 of the 44 digits of the barcode, positions 20 to 44, which hold the bank's free
    // field.
    const QString livre = t.CodigoBarra().Codigo().mid(19, 25);
    for (const char* n : {"txtChaveASBACE1", "txtChaveASBACE2", "txtChaveASBACE3"}) EXPECT_EQ(Txt(f, n), "CHAVE ASBACE: " + livre) << n;
    EXPECT_EQ(Txt(f, "txtNomeCedente"), "FRIGORÍFICO VALE VERDE");
    // The correspondent's name is added in the second section only; the first and third keep the
    // plain beneficiary name.
    EXPECT_EQ(Txt(f, "txtNomeCedente2"), "FRIGORÍFICO VALE VERDE / BANCO DAYCOVAL S.A");
    EXPECT_EQ(Txt(f, "txtNomeCedente3"), "FRIGORÍFICO VALE VERDE");
    EXPECT_TRUE(f->Item(QStringLiteral("txtEnderecoCedente")).Enabled);
    EXPECT_FALSE(f->Item(QStringLiteral("txtEnderecoCedente3")).Enabled);
    EXPECT_EQ(Txt(f, "lblLocalPagamento3"), "Local de Pagamento (Pagável preferencialmente em qualquer agência até o vencimento)");
    EXPECT_FALSE(f->Existe(QStringLiteral("txtNomeBanco3")));
}

TEST_F(Preenchimento, Bank399WithoutRegistration) {
    TTitulo t;
    PreencherSlip(t, QStringLiteral("399"));
    t.SetCobrancaRegistrada(0);
    t.SetNossoNumero(QStringLiteral("123"));
    // The check digit is switched on, yet the loop below expects the bare "123" in each section:
    // this layout prints the number as it was given.
    t.Cedente().ContaBancaria().SetImprimirDigitoBoleto(1);
    t.SetImprimeComprovanteEntrega(aSim);
    t.SetImprimeFichaRegistro(tSim);
    t.SetParcela(QString());
    const Form f = t.MontarBoleto();
    ASSERT_NE(dynamic_cast<TBoletoSemRegistro*>(f.get()), nullptr);
    // Unlike the title of the other layouts, this one has no leading space and a single hyphen
    // with spaces between number and bank.
    EXPECT_EQ(f->ReportTitle, "Cobrança - NF5001 - HSBC - Sacado: Açougue Boa Carne");
    for (const char* sufixo : {"", "2", "3"}) {
        auto n = [&](const char* base) { return QString::fromLatin1(base) + QString::fromLatin1(sufixo); };
        EXPECT_EQ(f->Texto(n("txtNossoNumero")).Caption, "123");
        EXPECT_EQ(f->Texto(n("txtAgenciaCodigoCedente")).Caption, "54321");
        for (const char* vazio : {"txtEspecieDocumento", "txtAceite", "txtDataProcessamento", "txtCodigoBaixa", "txtParcela"})
            EXPECT_EQ(f->Texto(n(vazio)).Caption, "") << vazio << sufixo;
        EXPECT_EQ(f->Texto(n("txtEspecieMoeda")).Caption, "REAL");
        EXPECT_EQ(f->Texto(n("txtNomeCedente")).Caption, "FRIGORÍFICO VALE VERDE      CNPJ: 11222333000181");
        EXPECT_EQ(f->Texto(n("lblLocalPagamento")).Caption, "Local de Pagamento (Pagar preferencialmente em agência do HSBC)");
    }
    EXPECT_EQ(Txt(f, "txtEspecieMoedaEntrega"), "REAL");
    // The delivery receipt still prints the date of the clock, although the three sections above
    // leave theirs blank.
    EXPECT_EQ(Txt(f, "txtDataProcessamentoEntrega"), "13/12/2024");
    EXPECT_EQ(Txt(f, "txtNomeBanco3"), "HSBC");
    EXPECT_FALSE(f->Logo(QStringLiteral("imgNomeBanco03")).Picture.isNull());
    EXPECT_TRUE(f->Logo(QStringLiteral("imgNomeBancoReal3")).Picture.isNull());
    // Both address lines as their captions say.
    EXPECT_EQ(Txt(f, "txtCedenteRuaNumeroComplementoBairro"), "Rodovia BR-163, km 12, Galpão 3, Distrito Industrial");
    EXPECT_EQ(Txt(f, "txtCedenteCEPEstado"), "78850-000    Primavera do Leste    MT");
    EXPECT_FALSE(f->Existe(QStringLiteral("txtLinhaDigitavel")));
    // The instalment was blank above because the slip had none. Once set, it prints as given, so
    // the layout does not suppress the field.
    t.SetParcela(QStringLiteral("2/5"));
    EXPECT_EQ(Txt(t.MontarBoleto(), "txtParcela3"), "2/5");
}

TEST_F(Preenchimento, PagesPerLayoutAndOptionalSections) {
    struct Caso {
        const char* banco;
        int registrada;
        TImprimeComprovanteEntrega entrega;
        TImprimeFichaRegistro registro;
        int paginas;
    };
    // For bank 237 either optional section alone still fits on one page, and both together need a
    // second. The row of 399 has registration off to reach the TBoletoSemRegistro layout.
    const Caso casos[] = {
        {"237", 1, aNao, tNao, 1}, {"237", 1, aSim, tNao, 1}, {"237", 1, aNao, tSim, 1}, {"237", 1, aSim, tSim, 2},
        // 390 + 339 + 380 and 388 + 339 + 378 pixels do not fit below the top margin.
        {"104", 1, aNao, tSim, 2}, {"399", 0, aNao, tSim, 2}, {"104", 1, aNao, tNao, 1}, {"021", 1, aNao, tSim, 1},
    };
    for (const Caso& c : casos) {
        TTitulo t;
        PreencherSlip(t, QString::fromLatin1(c.banco));
        t.SetCobrancaRegistrada(c.registrada);
        t.SetImprimeComprovanteEntrega(c.entrega);
        t.SetImprimeFichaRegistro(c.registro);
        // Generate does the page breaks, so the count depends on the heights of the sections that
        // are switched on, not on the fill alone.
        EXPECT_EQ(t.MontarBoleto()->Generate().Count(), c.paginas) << c.banco << " " << c.entrega << c.registro;
    }
}

} // namespace
