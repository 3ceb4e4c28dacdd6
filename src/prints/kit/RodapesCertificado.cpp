// The five footer operations of the certificate form, as tables of cells run by the
// footer-cell interpreter on the values their rules give.
#include "common/U_KORVO.h"
#include "platform/rtl/SysUtils.h"
#include "prints/kit/CelulasRodape.h"
#include "prints/kit/RegrasRodape.h"
#include "prints/kit/U_CertificadoInspecao.h"

namespace korvo {

namespace {

// Short names for the billing-method conditions, which keep the tables readable. Each footer that
// switches on the method passes exactly one of the two to the interpreter, so one table can hold
// both layouts side by side.
constexpr unsigned C = ccMetodoC;
constexpr unsigned O = ccOutroMetodo;

// The guide footers of Gelvano and Falquete: the same cells at other positions.
struct TPosicoesGuia {
    int serie;
    int linhaParte;          // loading point and sender; the next parts one line lower each
    // Under METODO_C the label and the SIF list are separate cells with their own columns; the
    // other method has just the list, fixed at column 52.
    int rotuloSIFMetodoC, numerosSIFMetodoC;
    int linhaSelo, linhaHoraLacre;
    // One line per billing method; the columns, 80 for METODO_C and 75 for the other, are fixed in
    // CelulasGuia.
    int linhaViasC, linhaViasO;
    // First of two consecutive observation lines, used under METODO_C alone.
    int linhaObs;
    int linhaDataC, colCidadeC, colDiaC, colMesC, colAnoC;
};

std::vector<TCelulaRodape> CelulasGuia(const TPosicoesGuia& p) {
    const int l = p.linhaParte;
    return {
        {.Linha = 23, .Coluna = 25, .Campo = cpNotas},
        {.Linha = 23, .Coluna = p.serie, .Campo = cpSerie},
        {.Linha = 23, .Coluna = 71, .Campo = cpPeso, .Largura = 15},
        {.Linha = 23, .Coluna = 92, .Campo = cpQuantidade, .Largura = 9},
        {.Linha = 23, .Coluna = 107, .Campo = cpGraus},
        {.Linha = l, .Coluna = 31, .Campo = cpPontoEmbarque},
        {.Linha = l, .Coluna = 95, .Campo = cpRemetente},
        {.Linha = l + 1, .Coluna = 28, .Campo = cpMarca},
        {.Linha = l + 1, .Coluna = 98, .Campo = cpConsignatario},
        {.Linha = l + 2, .Coluna = 39, .Campo = cpOrigem},
        {.Linha = l + 2, .Coluna = 52, .Texto = ",", .Quando = O, .Acao = TAcaoCelula::ListaSIF},
        {.Linha = l + 2, .Coluna = p.rotuloSIFMetodoC, .Texto = "S.I.F.", .Quando = C},
        {.Linha = l + 2, .Coluna = p.numerosSIFMetodoC, .Texto = " ", .Quando = C, .Acao = TAcaoCelula::ListaSIF},
        {.Linha = l + 2, .Coluna = 97, .Campo = cpEmbarcador},
        {.Linha = l + 3, .Coluna = 30, .Campo = cpMeioTransporte},
        {.Linha = l + 3, .Coluna = 92, .Campo = cpDestino},
        {.Linha = p.linhaSelo, .Coluna = 96, .Campo = cpNumeroLacre},
        {.Linha = p.linhaHoraLacre, .Coluna = 40, .Campo = cpHoraLacre},
        {.Linha = p.linhaViasC, .Coluna = 80, .Campo = cpVias, .Quando = C},
        {.Linha = p.linhaViasO, .Coluna = 75, .Campo = cpVias, .Quando = O},
        {.Linha = p.linhaObs, .Coluna = 15, .Campo = cpObservacao1, .Quando = C},
        {.Linha = p.linhaObs + 1, .Coluna = 15, .Campo = cpObservacao2, .Quando = C},
        {.Linha = p.linhaDataC, .Coluna = p.colCidadeC, .Campo = cpCidade, .Largura = 24, .Fonte = 16, .Quando = C},
        {.Linha = p.linhaDataC, .Coluna = p.colDiaC, .Campo = cpDia, .Fonte = 16, .Quando = C},
        {.Linha = p.linhaDataC, .Coluna = p.colMesC, .Campo = cpMes, .Fonte = 16, .Quando = C},
        {.Linha = p.linhaDataC, .Coluna = p.colAnoC, .Campo = cpAno4, .Fonte = 16, .Quando = C},
        {.Linha = 33, .Coluna = 45, .Campo = cpCidade, .Largura = 24, .Fonte = 16, .Quando = O},
        {.Linha = 33, .Coluna = 86, .Campo = cpDia, .Fonte = 16, .Quando = O},
        {.Linha = 33, .Coluna = 96, .Campo = cpMes, .Fonte = 16, .Quando = O},
        {.Linha = 34, .Coluna = 125, .Campo = cpAno4, .Fonte = 16, .Quando = O},
    };
}

const std::vector<TCelulaRodape> kGuiaGelvano = CelulasGuia({
    .serie = 55, .linhaParte = 24, .rotuloSIFMetodoC = 45, .numerosSIFMetodoC = 50,
    .linhaSelo = 28, .linhaHoraLacre = 28, .linhaViasC = 29, .linhaViasO = 29, .linhaObs = 30,
    .linhaDataC = 32, .colCidadeC = 25, .colDiaC = 77, .colMesC = 95, .colAnoC = 126});
const std::vector<TCelulaRodape> kGuiaFalquete = CelulasGuia({
    .serie = 49, .linhaParte = 26, .rotuloSIFMetodoC = 52, .numerosSIFMetodoC = 58,
    .linhaSelo = 30, .linhaHoraLacre = 31, .linhaViasC = 31, .linhaViasO = 32, .linhaObs = 32,
    .linhaDataC = 34, .colCidadeC = 45, .colDiaC = 90, .colMesC = 100, .colAnoC = 130});

// The unit footer of Falquete and the Tarvena footer: no billing-method switch, no SIF
// list; the same cells at other positions.
struct TPosicoesUnidade {
    // The first line and the columns of its five cells: notes, series, weight, quantity and
    // degrees.
    int l0, notas, serie, peso, quantidade, graus;
    // colEsq serves the loading point, mark and origin, colDir the sender, consignee, shipper and
    // destination, so changing either moves a whole column of the form. The lines are given one by
    // one because they need not be consecutive.
    int lPonto, colEsq, colDir, lMarca, lOrigem, lMeio, colMeio, lHoraLinha, lHora, colHora, colSelo;
    int lVias, colVias, lData, colCidade, colDia, colMes, colAno;
};

// No cell here sets Quando, which goes with the mask of 0 that RodapeUnidade passes. A cell added
// with a billing-method or company condition would need that mask changed too.
std::vector<TCelulaRodape> CelulasUnidade(const TPosicoesUnidade& p) {
    return {
        {.Linha = p.l0, .Coluna = p.notas, .Campo = cpNotas},
        {.Linha = p.l0, .Coluna = p.serie, .Campo = cpSerie},
        {.Linha = p.l0, .Coluna = p.peso, .Campo = cpPeso, .Largura = 15},
        {.Linha = p.l0, .Coluna = p.quantidade, .Campo = cpQuantidade, .Largura = 9},
        {.Linha = p.l0, .Coluna = p.graus, .Campo = cpGraus},
        {.Linha = p.lPonto, .Coluna = p.colEsq, .Campo = cpPontoEmbarque},
        {.Linha = p.lPonto, .Coluna = p.colDir, .Campo = cpRemetente},
        {.Linha = p.lMarca, .Coluna = p.colEsq, .Campo = cpMarca},
        {.Linha = p.lMarca, .Coluna = p.colDir, .Campo = cpConsignatario},
        {.Linha = p.lOrigem, .Coluna = p.colEsq, .Campo = cpOrigem},
        {.Linha = p.lOrigem, .Coluna = p.colDir, .Campo = cpEmbarcador},
        {.Linha = p.lMeio, .Coluna = p.colMeio, .Campo = cpMeioTransporte},
        {.Linha = p.lMeio, .Coluna = p.colDir, .Campo = cpDestino},
        {.Linha = p.lHoraLinha, .Coluna = p.colHora, .Campo = cpHoraLacreDaLinha},
        {.Linha = p.lHora, .Coluna = p.colHora, .Campo = cpHoraLacre},
        {.Linha = p.lHora, .Coluna = p.colSelo, .Campo = cpNumeroLacre},
        {.Linha = p.lVias, .Coluna = p.colVias, .Campo = cpVias},
        {.Linha = p.lData, .Coluna = p.colCidade, .Campo = cpCidade, .Largura = 24, .Fonte = 16},
        {.Linha = p.lData, .Coluna = p.colDia, .Campo = cpDia, .Fonte = 16},
        {.Linha = p.lData, .Coluna = p.colMes, .Campo = cpMes, .Fonte = 16},
        // The year's last two digits.
        {.Linha = p.lData, .Coluna = p.colAno, .Campo = cpAno2, .Fonte = 16},
    };
}

const std::vector<TCelulaRodape> kGuiaUnidadeFalquete = CelulasUnidade({
    .l0 = 22, .notas = 25, .serie = 49, .peso = 71, .quantidade = 92, .graus = 107,
    .lPonto = 25, .colEsq = 31, .colDir = 95, .lMarca = 26, .lOrigem = 28, .lMeio = 29, .colMeio = 30,
    .lHoraLinha = 30, .lHora = 31, .colHora = 40, .colSelo = 96,
    .lVias = 33, .colVias = 71, .lData = 36, .colCidade = 48, .colDia = 92, .colMes = 104, .colAno = 134});
// Unlike the Falquete unit guide, the four lines of parts are consecutive here, from 29 to 32.
const std::vector<TCelulaRodape> kGuiaTarvena = CelulasUnidade({
    .l0 = 27, .notas = 26, .serie = 53, .peso = 80, .quantidade = 101, .graus = 116,
    .lPonto = 29, .colEsq = 40, .colDir = 104, .lMarca = 30, .lOrigem = 31, .lMeio = 32, .colMeio = 39,
    .lHoraLinha = 33, .lHora = 33, .colHora = 49, .colSelo = 105,
    .lVias = 34, .colVias = 89, .lData = 40, .colCidade = 49, .colDia = 99, .colMes = 113, .colAno = 143});

// Whether the company's data are printed, chosen by IMPRIME_DADOS_CERTIFICADO. The certificate
// passes exactly one of these two together with one billing-method condition, so a cell marked O |
// D belongs to that combination.
constexpr unsigned D = ccDadosEmpresa;
constexpr unsigned S = ccSemDadosEmpresa;

const TCelulaRodape kCertificadoFalquete[] = {
    {.Linha = 22, .Coluna = 80, .Texto = "Totais", .Quando = C},
    {.Linha = 22, .Coluna = 88, .Campo = cpPeso, .Largura = 15, .Quando = C},
    {.Linha = 22, .Coluna = 107, .Campo = cpQuantidade, .Largura = 12, .Quando = C},
    {.Linha = 23, .Coluna = 25, .Campo = cpNotas, .Quando = C},
    {.Linha = 23, .Coluna = 75, .Campo = cpSerie, .Quando = C},
    {.Linha = 23, .Coluna = 30, .Campo = cpNotas, .Quando = O},
    {.Linha = 23, .Coluna = 60, .Campo = cpSerie, .Quando = O},
    {.Linha = 23, .Coluna = 77, .Campo = cpPeso, .Largura = 15, .Quando = O},
    {.Linha = 23, .Coluna = 97, .Campo = cpQuantidade, .Largura = 10, .Quando = O},
    {.Linha = 23, .Coluna = 129, .Campo = cpGraus, .Quando = C},
    {.Linha = 23, .Coluna = 113, .Campo = cpGraus, .Quando = O},
    {.Linha = 24, .Coluna = 5, .Campo = cpObsGeral, .Fonte = 8, .Quando = C},
    {.Linha = 25, .Coluna = 15, .Campo = cpObsGeral, .Fonte = 8, .Quando = O},
    {.Linha = 25, .Coluna = 28, .Campo = cpPontoEmbarque, .Quando = C},
    {.Linha = 25, .Coluna = 92, .Campo = cpRemetente, .Quando = C},
    {.Linha = 26, .Coluna = 37, .Campo = cpCidadeEmpresa, .Quando = D},
    {.Linha = 26, .Coluna = 103, .Campo = cpNomeEmpresa, .Quando = O | D},
    {.Linha = 26, .Coluna = 27, .Campo = cpMarca, .Quando = C},
    {.Linha = 27, .Coluna = 33, .Campo = cpMarca, .Quando = O},
    {.Linha = 26, .Coluna = 96, .Campo = cpConsignatario, .Quando = C},
    {.Linha = 27, .Coluna = 103, .Campo = cpConsignatario, .Quando = O},
    {.Linha = 27, .Coluna = 36, .Campo = cpOrigem, .Quando = C},
    {.Linha = 27, .Coluna = 93, .Campo = cpEmbarcador, .Quando = C},
    {.Linha = 28, .Coluna = 47, .Campo = cpSIF, .Texto = "S.I.F. ", .Quando = D},
    {.Linha = 28, .Coluna = 103, .Campo = cpNomeEmpresa, .Quando = O | D},
    {.Linha = 27, .Coluna = 52, .Texto = "S.I.F.", .Quando = C},
    {.Linha = 27, .Coluna = 58, .Texto = " ", .Quando = C, .Acao = TAcaoCelula::ListaSIF},
    {.Linha = 28, .Coluna = 52, .Texto = " ", .Quando = O, .Acao = TAcaoCelula::ListaSIF},
    {.Linha = 28, .Coluna = 27, .Campo = cpMeioTransporte, .Quando = C},
    {.Linha = 29, .Coluna = 39, .Campo = cpMeioTransporte, .Texto = "Rodoviário - ", .Quando = O | D},
    {.Linha = 29, .Coluna = 35, .Campo = cpMeioTransporte, .Quando = O | S},
    {.Linha = 28, .Coluna = 88, .Campo = cpDestino, .Quando = C},
    {.Linha = 29, .Coluna = 96, .Campo = cpDestino, .Quando = O},
    {.Linha = 29, .Coluna = 74, .Campo = cpObservacao1, .Quando = C},
    {.Linha = 30, .Coluna = 74, .Campo = cpObservacao2, .Quando = C},
    {.Linha = 29, .Coluna = 39, .Campo = cpHoraLacre, .Quando = C},
    {.Linha = 30, .Coluna = 47, .Campo = cpHoraLacre, .Quando = O},
    {.Linha = 30, .Coluna = 20, .Campo = cpNumeroLacre, .Quando = C},
    {.Linha = 30, .Coluna = 100, .Campo = cpNumeroLacre, .Quando = O},
    {.Linha = 31, .Coluna = 93, .Campo = cpVias, .Quando = C},
    {.Linha = 31, .Coluna = 87, .Campo = cpVias, .Quando = O},
    {.Linha = 34, .Coluna = 84, .Campo = cpDia, .Fonte = 16, .Quando = C | D},
    {.Linha = 34, .Coluna = 96, .Campo = cpMes, .Fonte = 16, .Quando = C | D},
    {.Linha = 34, .Coluna = 125, .Campo = cpAno4, .Fonte = 16, .Quando = C | D},
    {.Linha = 33, .Coluna = 71, .Campo = cpCidadeEmpresa, .Fonte = 16, .Quando = C | S},
    {.Linha = 33, .Coluna = 109, .Campo = cpDia, .Fonte = 16, .Quando = C | S},
    {.Linha = 33, .Coluna = 121, .Campo = cpMes, .Fonte = 16, .Quando = C | S},
    {.Linha = 33, .Coluna = 150, .Campo = cpAno4, .Fonte = 16, .Quando = C | S},
    {.Linha = 34, .Coluna = 55, .Campo = cpCidadeEmpresa, .Fonte = 16, .Quando = O | S},
    {.Linha = 34, .Coluna = 94, .Campo = cpDia, .Fonte = 16, .Quando = O},
    {.Linha = 34, .Coluna = 106, .Campo = cpMes, .Fonte = 16, .Quando = O},
    {.Linha = 34, .Coluna = 135, .Campo = cpAno4, .Fonte = 16, .Quando = O},
};

// The values every footer of the form takes by the same rules.
TValoresRodape ValoresComuns(TF_CertificadoInspecao& f) {
    // These are starting values: callers add their own and overwrite some afterwards, as
    // RodapeUnidade does with cpNumeroLacre and the certificate with cpVias and Data. An override
    // placed before this call would be lost.
    TValoresRodape v;
    v[cpNotas] = NotasDoFormulario(f);
    v[cpSerie] = f.edSerie->text();
    v[cpGraus] = GrausDoFormulario(f);
    // With no typed consignee and bDiversos false, the reference consignee kept by
    // VerificaDiversos is printed, not the current row's.
    v[cpConsignatario] = ConsignatarioDoRodape(f, f.sConsignatarioReferencia);
    v[cpMeioTransporte] = DaLinha(f, "MEIO_TRANSPORTE");
    v[cpDestino] = DestinoDoRodape(f);
    v[cpHoraLacre] = HoraLacreDoFormulario(f);
    v[cpNumeroLacre] = DaLinha(f, "NUMERO_LACRE");
    // At least two digits: 3 gives 03, and 0 gives 00.
    v[cpVias] = FormatFloat(QStringLiteral("00"), f.edVias->Value());
    v[cpCidade] = DaLinha(f, "CIDADE");
    v[cpSIF] = DaLinha(f, "SIF");
    // Today's date, which the guides print as it stands.
    v.Data = Date();
    return v;
}

// Under METODO_C the footer prints the totals of the page just printed.
void TotaisDaPagina(TF_CertificadoInspecao& f, bool metodoC, TValoresRodape& v) {
    // The form's own totals are overwritten, not just the values to print. With a running total of
    // 1200 and 300 on this page, dTotalQuantidade becomes 300, and code reading it after the
    // footer gets 300 as well.
    if (metodoC) {
        f.dTotalQuantidade = f.dQuantidadeImpressa;
        f.dTotalPeso = f.dPesoImpresso;
    }
    v.Quantidade = f.dTotalQuantidade;
    v.Peso = f.dTotalPeso;
}

// Common exit of all five footers: packs the printer, the column offset, the conditions and the
// SIF query into the context and hands over the table. The span does not own the cells, so the
// table must outlive the call, as the constant tables here do.
void Imprime(TF_CertificadoInspecao& f, std::span<const TCelulaRodape> celulas, const TValoresRodape& v,
             unsigned condicoes) {
    // Filled by position, so the order must follow the fields of TContextoRodape. RDprint1 is
    // dereferenced and must already exist.
    TContextoRodape ctx{*f.RDprint1, 0, f.iDeslocamentoColuna, condicoes, f.Q_SIF};
    ImprimeCelulas(celulas, v, ctx);
}

// Runs a guide footer: method, common values, totals, then the values that depend on the transfer
// box or the method, and last the printing. The configuration is read once and the result reused
// for totals, origin, observation and mask, so the values and the chosen cells agree even if the
// setting changes meanwhile.
void RodapeGuia(TF_CertificadoInspecao& f, const std::vector<TCelulaRodape>& celulas) {
    const bool metodoC = MetodoC();
    TValoresRodape v = ValoresComuns(f);
    TotaisDaPagina(f, metodoC, v);
    // The row's value is read before the call, so the column has to be in Q_Relatorio even when
    // CheckBox2 is ticked and the edit is used.
    v[cpPontoEmbarque] = DaTransferencia(f, f.edtPontoEmbarque, DaLinha(f, "PONTO_EMBARQUE"));
    v[cpRemetente] = DaTransferencia(f, f.edtRemetente, DaLinha(f, "REMETENTE"));
    v[cpMarca] = DaTransferencia(f, f.edtMarca, DaLinha(f, "MARCA"));
    // A ticked box takes the typed origin, even an empty one. Otherwise METODO_C leaves the origin
    // blank, since its label and SIF list have cells of their own, and the other method takes the
    // row's origin or builds one: mark ABC with SIF 123 gives "ABC - S.I.F 123".
    v[cpOrigem] = f.CheckBox2->isChecked() ? f.edtEstabelecimentoOrigem->text()
                  : metodoC                ? QString()
                                           : OrigemDaLinha(f, DaLinha(f, "MARCA"));
    v[cpEmbarcador] = DaTransferencia(f, f.edtEmbarcador, DaLinha(f, "EMBARCADOR"));
    // Under the other method both lines stay unset, and their cells carry the METODO_C condition.
    // The two references are held at once during the call, so operator[] must keep the first valid
    // while giving the second.
    if (metodoC) ObservacaoEmDuasLinhas(DaLinha(f, "OBSERVACAO_CERTIFICADO"), v[cpObservacao1], v[cpObservacao2]);
    Imprime(f, celulas, v, metodoC ? ccMetodoC : ccOutroMetodo);
}

// Footer of the unit guides, which does not depend on the billing method: the totals are the
// form's running ones and the configuration is not read. The transfer box is not consulted here
// either; a caller that wants it honoured for the mark resolves it first and passes the result in
// marca.
void RodapeUnidade(TF_CertificadoInspecao& f, const std::vector<TCelulaRodape>& celulas, const QString& marca,
                   const QString& antesDoSIF) {
    TValoresRodape v = ValoresComuns(f);
    TotaisDaPagina(f, false, v);
    v[cpPontoEmbarque] = DaLinha(f, "PONTO_EMBARQUE");
    v[cpRemetente] = DaLinha(f, "REMETENTE");
    v[cpMarca] = marca;
    v[cpOrigem] = OrigemDaLinha(f, antesDoSIF);
    v[cpEmbarcador] = DaLinha(f, "EMBARCADOR");
    v[cpHoraLacreDaLinha] = DaLinha(f, "HORA_LACRE");
    // Replaces the plain number set by ValoresComuns, so it must come after that call. Seal 4567
    // with SIF 123 prints as "4567 / S.I.F 123".
    v[cpNumeroLacre] = DaLinha(f, "NUMERO_LACRE") + QStringLiteral(" / S.I.F ") + DaLinha(f, "SIF");
    Imprime(f, celulas, v, 0);
}

} // namespace

void TF_CertificadoInspecao::ImprimeRodapeGuiaGelvano() { RodapeGuia(*this, kGuiaGelvano); }

void TF_CertificadoInspecao::ImprimeRodapeGuiaFalquete() { RodapeGuia(*this, kGuiaFalquete); }

void TF_CertificadoInspecao::ImprimeRodapeGuiaUnidadeFalquete() {
    // Mark and origin prefix are fixed, whatever the row's MARCA holds. When
    // ESTABELECIMENTO_ORIGEM is empty and the SIF is 123, the origin becomes "FALQUETE - S.I.F
    // 123".
    RodapeUnidade(*this, kGuiaUnidadeFalquete, QStringLiteral("FALQUETE"), QStringLiteral("FALQUETE"));
}

void TF_CertificadoInspecao::ImprimeRodapeGuiaTarvena() {
    RodapeUnidade(*this, kGuiaTarvena, DaTransferencia(*this, edtMarca, DaLinha(*this, "MARCA")), QString());
}

// Follows the same path as RodapeGuia, with company data, a general observation, an issue date and
// a second pair of conditions added. Q_Relatorio, Q_Empresa and Q_Verifica_Imprime_Dados must all
// stand on their rows beforehand, because nothing is opened here.
void TF_CertificadoInspecao::ImprimeRodapeCertificadoFalquete() {
    TF_CertificadoInspecao& f = *this;
    const bool metodoC = MetodoC();
    TValoresRodape v = ValoresComuns(f);
    TotaisDaPagina(f, metodoC, v);
    v[cpObsGeral] = edObsGeral->text();
    v[cpPontoEmbarque] = DaTransferencia(f, edtPontoEmbarque, DaLinha(f, "PONTO_EMBARQUE"));
    // Three levels of precedence: with the box ticked the transfer edit wins even when empty;
    // otherwise edit_remetente if filled in, and the row's sender last.
    v[cpRemetente] = CheckBox2->isChecked()            ? edtRemetente->text()
                     : !edit_remetente->text().isEmpty() ? edit_remetente->text()
                                                         : DaLinha(f, "REMETENTE");
    v[cpCidadeEmpresa] = Q_Empresa->FieldByName(QStringLiteral("CIDADE"))->AsString();
    v[cpNomeEmpresa] = Q_Empresa->FieldByName(QStringLiteral("NOME_EMPRESA"))->AsString();
    // Under METODO_C the row's mark is not used: without a transfer the fixed name is printed.
    v[cpMarca] = metodoC ? (CheckBox2->isChecked() ? edtMarca->text() : QStringLiteral("FALQUETE"))
                         : DaTransferencia(f, edtMarca, DaLinha(f, "MARCA"));
    // No SIF text is built when the row's origin is empty, unlike in the guides; here the SIF has
    // cells of its own.
    v[cpOrigem] = DaTransferencia(f, edtEstabelecimentoOrigem, DaLinha(f, "ESTABELECIMENTO_ORIGEM"));
    v[cpEmbarcador] = DaTransferencia(f, edtEmbarcador, DaLinha(f, "EMBARCADOR"));
    if (metodoC) ObservacaoEmDuasLinhas(DaLinha(f, "OBSERVACAO_CERTIFICADO"), v[cpObservacao1], v[cpObservacao2]);
    // Undoes the 00 from ValoresComuns, so a form left at its initial 0 copies prints nothing
    // here, whereas the guides print 00.
    if (edVias->Value() <= 0) v[cpVias].clear();
    const TDateTime doEdit = edit_data_emissao->Date();
    // A date typed on the form wins over the row's DATA_EMISSAO; today's date from ValoresComuns
    // is replaced in either case.
    v.Data = doEdit > 0 ? doEdit : Q_Relatorio->FieldByName(QStringLiteral("DATA_EMISSAO"))->AsDateTime();
    const bool dados =
        Q_Verifica_Imprime_Dados->FieldByName(QStringLiteral("IMPRIME_DADOS_CERTIFICADO"))->AsInteger() == 1;
    // One condition from each pair is set, giving four possible layouts. Passing both or neither
    // of a pair would break the either-or choice the table is written for.
    Imprime(f, kCertificadoFalquete, v, (metodoC ? ccMetodoC : ccOutroMetodo) | (dados ? ccDadosEmpresa : ccSemDadosEmpresa));
}

} // namespace korvo
