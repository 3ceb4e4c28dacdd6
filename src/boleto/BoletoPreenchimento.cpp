// The fills of the four slip layouts: one fill, told by the layout which of its rules
// apply. Dates print as "dd/mm/yyyy" and amounts with the thousands dot and the decimal
// comma whatever the process's locale; a date that is not set prints nothing. The clock
// is read once per fill.
#include "boleto/Boleto021.h"
#include "boleto/Boleto104.h"
#include "boleto/Boleto5.h"
#include "boleto/Boleto5SemRegistro.h"
#include "boleto/BoletoSaida.h"
#include "boleto/BancoRegistry.h"
#include "boleto/Cobranca.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

namespace korvo {

namespace {

// The profile must match the layout being filled. Some components exist in one layout only, such
// as txtLinhaDigitavel4 in that of bank 104, and writing to a missing name raises.
enum class TPerfil { Padrao, Caixa104, Banestes021, SemRegistro };

QString TextoData(TDateTime d) { return d == 0 ? QString() : QDateFromDateTime(d).toString(QStringLiteral("dd/MM/yyyy")); }
QString TextoValor(Currency v) { return FormatarMoeda(v, u'.', u','); }
// Zero and negative amounts both leave the box empty, for the boxes that are to stay blank when
// there is nothing to deduct or add.
QString TextoValorPositivo(Currency v) { return v > Currency() ? TextoValor(v) : QString(); }
QString TextoReais(Currency v) { return QStringLiteral("R$ ") + TextoValor(v); }

// "CPF: " and the CPF mask for a person, "CNPJ: " and the CNPJ mask for a company, the
// number as stored otherwise.
QString Inscricao(const TPessoa& p) {
    // A person's number 11122233344 prints as "CPF: 111.222.333-44". The third kind leaves the
    // switch and gets neither prefix nor mask.
    switch (p.TipoInscricao()) {
    case tiPessoaFisica: return QStringLiteral("CPF: ") + FormatarMascara(u"!000\\.000\\.000\\-00;0; ", p.NumeroCPFCGC());
    case tiPessoaJuridica:
        return QStringLiteral("CNPJ: ") + FormatarMascara(u"!00\\.000\\.000\\/0000\\-00;0; ", p.NumeroCPFCGC());
    case tiOutro: break;
    }
    return p.NumeroCPFCGC();
}

// R1: which image shows the bank's logo in each section, what becomes of the bank-name
// label, and in which sections the logo is brought to the front.
struct TLogoBanco {
    const char16_t* Banco;
    // Indexed by section in print order. A null entry means that the section has no image of this
    // bank, and Logos then skips the restoring and the stacking.
    const char16_t* Imagem[4];
    // Mantem leaves the bank's name in the label; the other three empty it. Fonte15Esvazia also
    // sets the label to 15 points in each section, Fonte15CompletasEsvazia in the full sections
    // but not in the delivery receipt.
    enum TRotulo { Mantem, Esvazia, Fonte15Esvazia, Fonte15CompletasEsvazia } Rotulo;
    // Bit 0 is the delivery receipt and bit 3 the compensation form: the value 1 brings forward
    // the delivery receipt's logo alone, Todas those of all four sections.
    unsigned Frente; // bit per section
};
constexpr unsigned Todas = 0xF;
// Used by the standard layout only. Image names are written out because their endings do not
// follow Sufixo, and each one must exist in the design, since a missing name raises. Logos stops
// at the first row with the bank's code, so a code belongs in one row.
constexpr TLogoBanco LogosBancos[] = {
    {u"033", {u"imgNomeBancoEntregaSantander", u"imgNomeBancoSantander", u"imgNomeBancoSantander2", u"imgNomeBancoSantander3"}, TLogoBanco::Fonte15Esvazia, 0},
    {u"246", {u"imgNomeBancoEntregaABC", u"imgNomeBancoABC", u"imgNomeBancoABC2", u"imgNomeBancoABC3"}, TLogoBanco::Fonte15CompletasEsvazia, 0},
    {u"212", {u"imgNomeBancoEntregaOriginal", u"imgNomeBancoOriginal", u"imgNomeBancoOriginal2", u"imgNomeBancoOriginal3"}, TLogoBanco::Fonte15CompletasEsvazia, 1},
    {u"399", {u"imgNomeBancoEntrega", u"imgNomeBanco", u"imgNomeBanco2", u"imgNomeBanco03"}, TLogoBanco::Mantem, 0},
    {u"356", {u"imgNomeBancoEntregaReal", u"imgNomeBancoReal", u"imgNomeBancoReal2", u"imgNomeBancoReal3"}, TLogoBanco::Mantem, 0},
    {u"748", {u"imgNomeBancoEntregaSicredi", u"imgNomeBancoSicredi", u"imgNomeBancoSicredi2", u"imgNomeBancoSicredi3"}, TLogoBanco::Esvazia, Todas},
    {u"341", {u"imgNomeBancoEntregaItau", u"imgNomeBancoItau", u"imgNomeBancoItau2", u"imgNomeBancoItau3"}, TLogoBanco::Esvazia, 0},
    {u"653", {u"imgNomeBancoEntregaVoiter", u"imgNomeBancoVoiter", u"imgNomeBancoVoiter2", u"imgNomeBancoVoiter3"}, TLogoBanco::Esvazia, 0},
    {u"756", {u"imgNomeBancoEntregaSicoob", u"imgNomeBancoSicoob", u"imgNomeBancoSicoob2", u"imgNomeBancoSicoob3"}, TLogoBanco::Esvazia, Todas},
    {u"707", {nullptr, u"imgNomeBancoDaycoval1", u"imgNomeBancoDaycoval2", u"imgNomeBancoDaycoval3"}, TLogoBanco::Esvazia, Todas},
    {u"224", {nullptr, u"imgNomeBancoFibra1", u"imgNomebancoFibra2", u"imgNomeBancoFibra3"}, TLogoBanco::Esvazia, Todas},
    {u"643", {u"imgNomeBancoEntregaPine", u"imgNomeBancoPine1", u"imgNomeBancoPine2", u"imgNomeBancoPine3"}, TLogoBanco::Esvazia, Todas},
    {u"329", {u"imgNomeBancoEntregaQI", u"imgNomeBancoQI", u"imgNomeBancoQI2", u"imgNomeBancoQI3"}, TLogoBanco::Esvazia, Todas},
    {u"604", {u"imgNomeBancoEntregaIndustrial", u"imgNomeBancoIndustrial", u"imgNomeBancoIndustrial2", u"imgNomeBancoIndustrial3"}, TLogoBanco::Esvazia, Todas},
    {u"457", {u"imgNomeBancoEntregaUY3", u"imgNomeBancoUY3", u"imgNomeBancoUY32", u"imgNomeBancoUY33"}, TLogoBanco::Esvazia, Todas},
    {u"094", {u"imgNomeBancoEntregaFinaxis", u"imgNomeBancoFinaxis", u"imgNomeBancoFinaxis2", u"imgNomeBancoFinaxis3"}, TLogoBanco::Esvazia, Todas},
};

// This table and the next are indexed by the section number s, the value of TSecaoBoleto: 0
// delivery receipt, 1 payer's receipt, 2 registration form, 3 compensation form.
const char16_t* const RotuloBanco[4] = {u"txtNomeBancoEntrega", u"txtNomeBanco", u"txtNomeBanco2", u"txtNomeBanco3"};
const char16_t* const Sufixo[4] = {u"Entrega", u"", u"2", u"3"};

// Fills one form from one title. The texts that several sections share are worked out first and
// kept in members, then each section is written by its number. An object is good for a single
// Executar, because the instruction lines are appended to and not cleared.
class TPreenchimento {
public:
    TPreenchimento(TTitulo& t, TFormBoleto& f, TPerfil perfil)
        : t(t), f(f), perfil(perfil), ced(t.Cedente()), conta(ced.ContaBancaria()), banco(conta.Banco().Codigo()),
          corr(conta.BancoCorrespondente()) {}

    void Executar() {
        const TDateTime agora = AgoraBoleto();
        hoje = TextoData(DatePart(agora));
        // Comes before any write to the form, because it raises on an unusable Nosso Número. The
        // boxes written further down depend on the members set by this call and the next.
        TextosDeTrabalho();
        Instrucoes();
        nomeBanco = conta.Banco().Nome();
        f.ReportTitle = perfil == TPerfil::SemRegistro
                            ? QStringLiteral("Cobrança - ") + t.NumeroDocumento() + QStringLiteral(" - ") + nomeBanco +
                                  QStringLiteral(" - Sacado: ") + t.Sacado().Nome()
                            : QStringLiteral(" Cobrança - ") + t.NumeroDocumento() + QStringLiteral("  ") + nomeBanco +
                                  QStringLiteral(" - Sacado: ") + t.Sacado().Nome();
        // The barcode is built before any box is written, so that the key line of bank
        // 021 shows the key of this very slip.
        const TCobCodBar codigo = t.CodigoBarra();
        linha = codigo.LinhaDigitavel();
        padrao = codigo.PadraoBarras();

        Entrega();
        Completa(1);
        // The registration form is optional: when it is not wanted its band is switched off and
        // its boxes are not filled. The payer's receipt and the compensation form are filled in
        // every case.
        f.Banda(TSecaoBoleto::Registro).Enabled = t.ImprimeFichaRegistro() == tSim;
        if (t.ImprimeFichaRegistro() == tSim) Completa(2);
        Completa(3);
        // The key line and the bars of the compensation form are written here and not in Completa,
        // which serves three sections. The payer's receipt gets its key line from ReciboPagador.
        f.Escrever(QStringLiteral("txtLinhaDigitavel3"), linha);
        f.DesenharBarras(QStringLiteral("imgCodigoBarras3"), padrao);
    }

private:
    // Gives the component's name in section s: "txtNossoNumero" becomes "txtNossoNumeroEntrega"
    // for 0, stays as it is for 1 and becomes "txtNossoNumero2" for 2.
    QString N(const char16_t* base, int s) const { return QString::fromUtf16(base) + QString::fromUtf16(Sufixo[s]); }
    void W(const char16_t* base, int s, const QString& texto) const { f.Escrever(N(base, s), texto); }

    void TextosDeTrabalho() {
        const bool semRegistro = perfil == TPerfil::SemRegistro;
        // Bank 399 and the layout without registration show the beneficiary's code alone;
        // elsewhere agency 1234 and code 56789 give "1234/56789".
        agencia = semRegistro || banco == u"399" ? ced.CodigoCedente()
                                                  : conta.CodigoAgencia() + QLatin1Char('/') + ced.CodigoCedente();
        const QString& nn = t.NossoNumero();
        // The empty text is tested first, so that it never reaches the conversion. A number made
        // up only of zeros is refused too.
        if (nn.isEmpty() || StrToFloat(nn) == 0)
            throw Exception(QStringLiteral("Nosso Número em branco ou Inválido (") + nn + QStringLiteral(")!"));
        // The check digit is calculated only for accounts that ask for it: number 123 with digit 4
        // prints as "123-4".
        nossoNumero = !semRegistro && conta.ImprimirDigitoBoleto() == 1
                          ? nn + QLatin1Char('-') + t.CalcularDigitoNossoNumero()
                          : nn;
        carteira = t.Carteira();
        cip = conta.CIP();
        // The general texts are set before this call, because the bank's own formatting receives
        // them. Nothing else in this class assigns especie and uso, so they stay empty for a bank
        // whose class is not found or does not offer the operation.
        if (const TClasseBancoRegistrada* c = FindBankClass(NomeClasseBanco(banco));
            c && c->Oferece(TOperacaoBanco::FormatarBoleto))
            c->Classe->FormatarBoleto(t, agencia, nossoNumero, carteira, especie, uso);
    }

    void Instrucoes() {
        // The title's own instructions come before the generated lines for bank 329 and after them
        // for the others, hence the two opposite tests around the block.
        if (banco == u"329") instrucoes << t.Instrucoes();
        if (t.GeraObsevacaoPadraoVariaveis() == 1) {
            const Currency zero;
            if (t.DataProtesto() != 0) instrucoes << QStringLiteral("Protestar em ") + TextoData(t.DataProtesto());
            if (t.ValorAbatimento() != zero) {
                // A rebate without a date of its own runs until the due date. A discount without a
                // date gets no closing phrase at all, since Ate returns an empty text for it.
                const TDateTime ate = t.DataAbatimento() != 0 ? t.DataAbatimento() : t.DataVencimento();
                instrucoes << QStringLiteral("Conceder abatimento de ") + TextoReais(t.ValorAbatimento()) + Ate(ate);
            }
            if (t.ValorDesconto() != zero)
                instrucoes << QStringLiteral("Conceder desconto de ") + TextoReais(t.ValorDesconto()) + Ate(t.DataDesconto());
            if (t.ValorMoraJuros() != zero) {
                QString l = QStringLiteral("Cobrar juros de ") + TextoReais(t.ValorMoraJuros()) +
                            QStringLiteral(" por dia de atraso");
                // The starting date is added only when one is set; otherwise the line ends after
                // the daily amount.
                if (t.DataMoraJuros() != 0) l += QStringLiteral(" para pagamento a partir de ") + TextoData(t.DataMoraJuros());
                instrucoes << l;
            }
        }
        if (banco != u"329") instrucoes << t.Instrucoes();
        // The fiduciary lines tell the payer whom not to pay: every layout that prints
        // them keeps all three.
        if (corr == u"320" && perfil != TPerfil::Banestes021) {
            const TEndereco& e = ced.Endereco();
            // Three separate entries, so that EscreverLinhas gives each its own line in the memo.
            instrucoes << QStringLiteral("Titulo cedido fiduciariamente, não pagar diretamente a ") + ced.RazaoSocial()
                       << ced.RazaoSocial() + QStringLiteral(" CNPJ: ") + ced.NumeroCPFCGC()
                       << e.Rua() + QStringLiteral(", ") + e.Numero() + QStringLiteral(" - ") + e.CEP() + QLatin1Char(' ') +
                              e.Bairro() + QLatin1Char(' ') + e.Cidade() + QLatin1Char(' ') + e.Estado();
        }
    }
    // " para pagamento até " and the date; nothing without a date.
    static QString Ate(TDateTime d) { return d != 0 ? QStringLiteral(" para pagamento até ") + TextoData(d) : QString(); }

    // R1 and the other layouts' logos, in section s.
    void Logos(int s) {
        const TSecaoBoleto secao = static_cast<TSecaoBoleto>(s);
        const QString rotulo = QString::fromUtf16(RotuloBanco[s]);
        switch (perfil) {
        case TPerfil::Caixa104:
            // The design has already put the bank's own logo over this label, so only the text has
            // to go.
            f.Escrever(rotulo, QString());
            return;
        case TPerfil::Banestes021: return; // the bank's own logo, as designed
        case TPerfil::SemRegistro:
            f.Escrever(rotulo, nomeBanco);
            // This design holds two logos per section, coded 399 and 356. The first is shown and
            // the second emptied. The shown logo comes after the name label in the design, so it
            // is drawn over the name written above.
            for (TLogoBoleto* l : f.Logos(secao)) {
                if (l->Banco == u"399") l->Restaurar();
                else l->Esvaziar();
            }
            return;
        case TPerfil::Padrao: break;
        }
        f.Escrever(rotulo, nomeBanco);
        // All logos are emptied first, so that only the one restored below shows. A bank without a
        // row in the table shows its name and no logo.
        for (TLogoBoleto* l : f.Logos(secao)) l->Esvaziar();
        for (const TLogoBanco& b : LogosBancos) {
            if (banco != b.Banco) continue;
            if (b.Imagem[s]) {
                const QString nome = QString::fromUtf16(b.Imagem[s]);
                f.Logo(nome).Restaurar();
                // Bank 212 has the value 1, so the test holds for s = 0 and its logo is brought
                // forward in the delivery receipt alone.
                if (b.Frente & (1u << s)) f.Frente(nome);
            }
            if (b.Rotulo == TLogoBanco::Fonte15Esvazia || (b.Rotulo == TLogoBanco::Fonte15CompletasEsvazia && s > 0))
                f.Fonte(rotulo, 15);
            if (b.Rotulo != TLogoBanco::Mantem) f.Escrever(rotulo, QString());
            // A bank with a row ends here, so the sizes below apply only to banks whose name
            // stands in for a logo.
            return;
        }
        f.Fonte(rotulo, banco == u"004" ? 8 : 10);
    }

    // R3 (the standard layout), or the layout's own caption.
    void LegendaLocal(int s) {
        const QString nome = N(u"lblLocalPagamento", s);
        switch (perfil) {
        case TPerfil::Caixa104: f.Escrever(nome, QStringLiteral("Local de Pagamento")); return;
        case TPerfil::Banestes021: return;
        case TPerfil::SemRegistro:
            f.Escrever(nome, QStringLiteral("Local de Pagamento (Pagar preferencialmente em agência do HSBC)"));
            return;
        case TPerfil::Padrao: break;
        }
        // The last case reads the bank-name label of the same section, so Logos(s) has to run
        // before this method, as it does in Entrega and Completa.
        QString texto;
        if (banco == u"341") texto = QStringLiteral("Local de Pagamento (ATÉ O VENCIMENTO PAGUE PREFERENCIALMENTE NO ITAU)");
        else if (banco == u"399") texto = QStringLiteral("Local de Pagamento (Pagar preferencialmente em agência do HSBC)");
        else if (banco == u"409") texto = QStringLiteral("Local de Pagamento:   Até o vencimento pagável em qualquer Banco.");
        else if (banco == u"001" || banco == u"329" || (banco == u"237" && (corr == u"229" || corr == u"707")))
            texto = QStringLiteral("Local de Pagamento");
        else
            texto = QStringLiteral("Local de Pagamento (Pagável preferencialmente em qualquer Agência ") +
                    f.Texto(QString::fromUtf16(RotuloBanco[s])).Caption + QLatin1Char(')');
        f.Escrever(nome, texto);
    }

    // R2.
    QString CodigoBanco() const {
        // Bank 237 has fixed texts for two correspondent banks only; with any other, or none, it
        // falls through to the last line, where code and stored digit are joined, as "001" and "9"
        // to "001-9".
        if (banco == u"237" && corr == u"229") return QStringLiteral("237-2");
        if (banco == u"094") return QStringLiteral("094-1");
        if (banco == u"237" && corr == u"707") return QStringLiteral("237-4");
        if (banco == u"748") return QStringLiteral("748-X");
        if (banco == u"329") return QStringLiteral("329-8");
        return banco + QLatin1Char('-') + conta.Banco().Digito();
    }

    // R4 (the font rule in the full sections only).
    void TextoLocal(int s) {
        const QString nome = N(u"txtLocalPagamento", s);
        // The place of payment is put in capitals except for bank 409 on the standard layout,
        // which prints it as stored.
        f.Escrever(nome, perfil == TPerfil::Padrao && banco == u"409" ? t.LocalPagamento() : t.LocalPagamento().toUpper());
        if (s == 0) return;
        // The size is set on each fill for these two profiles. The layouts of bank 104 and without
        // registration keep the size of their design.
        if (perfil == TPerfil::Padrao) f.Fonte(nome, banco == u"001" ? 7 : 8);
        else if (perfil == TPerfil::Banestes021) f.Fonte(nome, 8);
    }

    // R5 and the layouts' variants.
    QString NomeCedente(int s) const {
        const QString nome = ced.Nome().toUpper();
        // On the layout of bank 021 only the registration form goes on to the additions below; its
        // other sections show the bare name.
        if (perfil == TPerfil::Banestes021 && s != 2) return nome;
        // Tested before the delivery receipt is let go, so this addition appears there too, while
        // the CNPJ below is for the full sections.
        if (corr == u"707") return nome + QStringLiteral(" / BANCO DAYCOVAL S.A");
        if (s == 0) return nome;
        // The layout without registration asks for the CNPJ whatever the correspondent bank, the
        // others only with correspondent 637. An empty number adds nothing.
        const bool cnpj = perfil == TPerfil::SemRegistro ? true : corr == u"637";
        if (cnpj && !ced.NumeroCPFCGC().isEmpty()) return nome + QStringLiteral("      CNPJ: ") + ced.NumeroCPFCGC();
        return nome;
    }

    // R6.
    void EnderecoCedente(int s) {
        // Tops in layout pixels, one row per section: name, address and caption with an address,
        // then the same three without. Section 1 gives 61, 74 and 63 with an address and 71, 74
        // and 61 without. Row 0 is empty because this method is called for the full sections only.
        static const int topos[4][6] = {{}, {61, 74, 63, 71, 74, 61}, {59, 72, 61, 68, 72, 59}, {63, 76, 65, 72, 76, 61}};
        const QString nome = N(u"txtNomeCedente", s), endereco = N(u"txtEnderecoCedente", s),
                      legenda = N(u"lblNomeCedente", s);
        // The compensation form of bank 021 is treated as if there were no address, even when one
        // is stored.
        const bool com = !ced.EnderecoCedente().isEmpty() && !(perfil == TPerfil::Banestes021 && s == 3);
        // Steps over the first three tops when no address is shown, so that k[0] to k[2] mean the
        // same in both cases.
        const int* k = topos[s] + (com ? 0 : 3);
        f.Escrever(endereco, com ? ced.EnderecoCedente() : QString());
        f.Visivel(endereco, com);
        if (!com) f.Fundo(endereco);
        f.Mover(nome, com ? 48 : 8, k[0]);
        f.MoverTop(endereco, k[1]);
        f.MoverTop(legenda, k[2]);
    }

    void Entrega() {
        TLayoutBand& banda = f.Banda(TSecaoBoleto::Entrega);
        // When the delivery receipt is not wanted, its band is switched off and the method ends
        // before writing any of its boxes.
        banda.Enabled = t.ImprimeComprovanteEntrega() == aSim;
        if (!banda.Enabled) return;
        Logos(0);
        LegendaLocal(0);
        W(u"txtCodigoBanco", 0, CodigoBanco());
        TextoLocal(0);
        W(u"txtDataVencimento", 0, TextoData(t.DataVencimento()));
        W(u"txtNomeCedente", 0, NomeCedente(0));
        W(u"txtAgenciaCodigoCedente", 0, agencia);
        W(u"txtNumeroDocumento", 0, t.NumeroDocumento());
        W(u"txtDataProcessamento", 0, hoje);
        W(u"txtNossoNumero", 0, nossoNumero);
        W(u"txtEspecieMoeda", 0, Moeda());
        W(u"txtValorDocumento", 0, TextoValor(t.ValorDocumento()));
        W(u"txtSacadoNome", 0, t.Sacado().Nome().toUpper());
    }

    // R9.
    QString Moeda() const { return banco == u"399" ? QStringLiteral("REAL") : QStringLiteral("R$"); }

    // Fills one full section, s from 1 to 3. The layouts differ in their components and a write to
    // a missing one raises, so a box that some layout lacks needs a test of the profile or of
    // Existe.
    void Completa(int s) {
        const bool semRegistro = perfil == TPerfil::SemRegistro;
        Logos(s);
        LegendaLocal(s);
        W(u"txtCodigoBanco", s, CodigoBanco());
        TextoLocal(s);
        W(u"txtDataVencimento", s, TextoData(t.DataVencimento()));
        W(u"txtNomeCedente", s, NomeCedente(s));
        // The two branches cannot be swapped or merged: the design without registration has
        // removed the address component that EnderecoCedente writes, and txtParcela is added by
        // that design.
        if (semRegistro) {
            W(u"txtParcela", s, t.Parcela());
            if (s == 1) {
                const TEndereco& e = ced.Endereco();
                QStringList rua;
                // Empty parts are left out before joining, so a missing number or complement
                // leaves no stray comma: street, nothing, nothing and district give "street,
                // district".
                for (const QString& parte : {e.Rua(), e.Numero(), e.Complemento(), e.Bairro()})
                    if (!parte.isEmpty()) rua << parte;
                f.Escrever(QStringLiteral("txtCedenteRuaNumeroComplementoBairro"), rua.join(QStringLiteral(", ")));
                // The trim removes the blanks that the mask leaves at the ends when the CEP is
                // short or empty.
                f.Escrever(QStringLiteral("txtCedenteCEPEstado"),
                           QStringList{FormatarMascara(u"00000-000;0; ", e.CEP()).trimmed(), e.Cidade(), e.Estado()}.join(
                               QStringLiteral("    ")));
            }
        } else {
            EnderecoCedente(s);
        }
        W(u"txtAgenciaCodigoCedente", s, agencia);
        if (s == 1) ReciboPagador();
        W(u"lblInstrucoes", s, LegendaInstrucoes(s));
        W(u"txtDataDocumento", s, TextoData(t.DataDocumento()));
        W(u"txtNumeroDocumento", s, t.NumeroDocumento());
        // The designs of bank 104 and without registration drop the CIP box, so its presence is
        // tested before writing.
        if (f.Existe(N(u"txtCIP", s))) W(u"txtCIP", s, cip);
        // Empty without registration, fixed for bank 399 on the standard layout, and otherwise the
        // text left by the bank's formatting in TextosDeTrabalho.
        W(u"txtEspecieDocumento", s, semRegistro ? QString() : perfil == TPerfil::Padrao && banco == u"399" ? QStringLiteral("PD") : especie);
        W(u"txtAceite", s, semRegistro ? QString() : t.AceiteDocumento() == adSim ? QStringLiteral("S") : QStringLiteral("N"));
        W(u"txtDataProcessamento", s, semRegistro ? QString() : hoje);
        W(u"txtNossoNumero", s, nossoNumero);
        W(u"txtUsoBanco", s, uso);
        W(u"txtEspecieMoeda", s, Moeda());
        // Boxes that stay blank are written all the same, because each component starts out with
        // its design text as caption and would keep it.
        W(u"txtQuantidadeMoeda", s, QString());
        W(u"txtValorMoeda", s, QString());
        W(u"txtValorDocumento", s, TextoValor(t.ValorDocumento()));
        f.EscreverLinhas(N(u"txtInstrucoes", s), instrucoes);
        ValoresR8(s);
        // These names carry the section number itself, 1 to 3, and not the ending from Sufixo,
        // which is empty for the payer's receipt.
        if (perfil == TPerfil::Banestes021)
            f.Escrever(QStringLiteral("txtChaveASBACE%1").arg(s), QStringLiteral("CHAVE ASBACE: ") + t.ChaveASBACE());
        W(u"txtValorDescontoAbatimentoB", s, QString());
        W(u"txtValorMoraMulta", s, QString());
        const TPessoa& sacado = t.Sacado();
        const TEndereco& e = sacado.Endereco();
        W(u"txtSacadoNome", s, sacado.Nome().toUpper());
        W(u"txtSacadoCPFCGC", s, Inscricao(sacado));
        W(u"txtSacadoRuaNumeroComplemento", s,
          (e.Rua() + QStringLiteral(", ") + e.Numero() + QStringLiteral("   ") + e.Complemento()).toUpper());
        W(u"txtSacadoCEPBairroCidadeEstado", s,
          (FormatarMascara(u"00000-000;0; ", e.CEP()) + QStringLiteral("    ") + e.Bairro() + QStringLiteral("    ") +
           e.Cidade() + QStringLiteral("    ") + e.Estado())
              .toUpper());
        W(u"txtCodigoBaixa", s, banco == u"399" && t.CobrancaRegistrada() == 0 ? QString() : nossoNumero);
        // Avalista is not called for the registration form.
        if (s != 2) Avalista(s);
    }

    QString LegendaInstrucoes(int s) const {
        // Only an exact "S" names the guarantor; any other value, an empty one included, names the
        // beneficiary.
        const bool sacador = conta.BoletoResponsabilidade() == u"S";
        if (perfil == TPerfil::Caixa104) {
            if (!sacador) return QStringLiteral("Instruções (Texto de Responsabilidade do Beneficiário)");
            return s == 2 ? QStringLiteral("Instruções (Texto de Responsabilidade do Sacador/Avalista.)")
                          : QStringLiteral("Instruções (Texto de Responsabilidade do Sacador/Avalista)");
        }
        return sacador ? QStringLiteral("Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do Sacador/Avalista.)")
                       : QStringLiteral("Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do beneficiário.)");
    }

    // R8.
    void ValoresR8(int s) {
        // An unregistered slip of bank 341 shows none of these amounts, nor the captions for other
        // deductions and additions. This class never writes those two captions back, so such a
        // form should not be filled again for another title.
        if (banco == u"341" && t.CobrancaRegistrada() == 0) {
            for (const char16_t* base : {u"txtCarteira", u"txtValorDescontoAbatimento", u"txtValorCobrado",
                                         u"txtValorMoraMultaB", u"lblOutrasDeducoes", u"lblOutrosAcrescimos"})
                W(base, s, QString());
            return;
        }
        // Carteira 101 of bank 033 prints as "RCR"; other codes print as TextosDeTrabalho left
        // them.
        W(u"txtCarteira", s, banco == u"033" && carteira == u"101" ? QStringLiteral("RCR") : carteira);
        W(u"txtValorDescontoAbatimento", s, TextoValorPositivo(t.DescontoAbatimento()));
        W(u"txtValorCobrado", s, TextoValorPositivo(t.ValorCobrado()));
        W(u"txtValorMoraMultaB", s, TextoValorPositivo(t.ValorOutrosCreditos()));
    }

    // R10, with the guarantor's number shown as its kind says.
    void Avalista(int s) {
        const TPessoa& a = t.SacadoAvalista();
        // The name alone decides. Without one the caption goes too, and a number stored without a
        // name is not printed.
        if (!a.Nome().isEmpty()) {
            W(u"txtSacadoAvalistaNome", s, a.Nome().toUpper());
            W(u"txtSacadoAvalistaCPFCGC", s, Inscricao(a));
        } else {
            W(u"lblSacadoAvalista", s, QString());
            W(u"txtSacadoAvalistaNome", s, QString());
            W(u"txtSacadoAvalistaCPFCGC", s, QString());
        }
    }

    // The head of the payer's receipt.
    void ReciboPagador() {
        // The designs of bank 104 and without registration have removed txtLinhaDigitavel and
        // lblReciboPagador, so both profiles must leave before the code below, which would raise
        // on them.
        switch (perfil) {
        case TPerfil::Caixa104: f.Escrever(QStringLiteral("txtLinhaDigitavel4"), linha); return;
        case TPerfil::SemRegistro: return;
        case TPerfil::Padrao:
        case TPerfil::Banestes021: break;
        }
        const QString txt = QStringLiteral("txtLinhaDigitavel"), sacado = QStringLiteral("lblReciboSacado"),
                      pagador = QStringLiteral("lblReciboPagador");
        // The key line and the plain receipt caption take turns at the head. Each branch sets
        // text, visibility and stacking for its own case, so the outcome does not depend on how
        // the design left these components.
        if (ced.LinhaDigitavelRecibPagador() == u"1") {
            f.Escrever(txt, linha);
            f.Visivel(txt, true);
            f.Frente(txt);
            f.Visivel(sacado, false);
            f.Fundo(sacado);
            f.Visivel(pagador, true);
            f.Escrever(pagador, QStringLiteral("Recibo Pagador"));
        } else {
            f.Escrever(txt, QString());
            f.Fundo(txt);
            f.Visivel(txt, false);
            f.Visivel(sacado, true);
            f.Frente(sacado);
            f.Visivel(pagador, false);
            f.Escrever(pagador, QString());
        }
    }

    TTitulo& t;
    TFormBoleto& f;
    const TPerfil perfil;
    // Members are initialised in the order declared here: ced is needed for conta, and conta for
    // banco and corr. Changing the order of these lines would read a reference before it is bound.
    const TCedente& ced;
    const TContaBancaria& conta;
    const QString banco, corr;
    // Empty until Executar sets them: the date, the work texts, the bank's name and the two
    // barcode texts, in that order, before the first section is written.
    QString hoje, agencia, nossoNumero, carteira, especie, uso, cip, nomeBanco, linha, padrao;
    QStringList instrucoes;
};

} // namespace

// Each entry point pairs a layout class with its profile. The filling object is a temporary that
// ends with the statement and holds only references to the title and the form, so the form keeps
// nothing of it.
void TTitulo::PreencherBoleto(TBoleto& ABoleto) { TPreenchimento(*this, ABoleto, TPerfil::Padrao).Executar(); }
void TTitulo::PreencherBoleto104(TBoleto104& ABoleto) { TPreenchimento(*this, ABoleto, TPerfil::Caixa104).Executar(); }
void TTitulo::PreencherBoleto021(TBoleto021& ABoleto) { TPreenchimento(*this, ABoleto, TPerfil::Banestes021).Executar(); }
void TTitulo::PreencherBoletoSemRegistro(TBoletoSemRegistro& ABoleto) {
    TPreenchimento(*this, ABoleto, TPerfil::SemRegistro).Executar();
}

// Picks the layout by bank code, fills it and hands it to the caller, who owns it. If the fill
// raises, the unique_ptr releases the half-filled form.
std::unique_ptr<TFormBoleto> TTitulo::MontarBoleto() {
    const QString& banco = fCedente.ContaBancaria().Banco().Codigo();
    // Both conditions count: a registered slip of bank 399 goes on to the standard layout at the
    // end, where the profile has its own rules for that bank.
    if (banco == u"399" && fCobrancaRegistrada == 0) {
        auto b = std::make_unique<TBoletoSemRegistro>();
        PreencherBoletoSemRegistro(*b);
        return b;
    }
    if (banco == u"104") {
        auto b = std::make_unique<TBoleto104>();
        PreencherBoleto104(*b);
        return b;
    }
    if (banco == u"021") {
        auto b = std::make_unique<TBoleto021>();
        PreencherBoleto021(*b);
        return b;
    }
    // Every other bank shares the standard layout; what sets them apart is decided by the bank's
    // code during the fill.
    auto b = std::make_unique<TBoleto>();
    PreencherBoleto(*b);
    return b;
}

} // namespace korvo
