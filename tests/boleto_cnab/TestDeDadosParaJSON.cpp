// The field map of the boleto-registration API.
#include "boleto/UDeDadosParaJSON.h"

#include <gtest/gtest.h>

using namespace korvo;
using namespace Qt::StringLiterals;

namespace {

// Checks the five global field maps that tie dataset columns to the names and JSON types of the
// registration API. The fixture builds the maps before each test and releases them afterwards, so
// the tests share global pointers but no leftover state. Counts, positions, lookups by key and
// entry contents are compared with fixed values, so adding, removing or reordering a field means
// updating them here. The last test works on the lifecycle itself and leaves the maps released
// before the fixture's own release runs.
class DeDadosParaJSON : public ::testing::Test {
protected:
    void SetUp() override { CriarCamposDeDadosParaJSON(); }
    void TearDown() override { LiberarCamposDeDadosParaJSON(); }
};

TEST_F(DeDadosParaJSON, FiveMapsWithTheirEntries) {
    // Stops the test when a map was not built, since the lines below dereference all five.
    ASSERT_TRUE(CamposTitulo && CamposTipoImpressao && CamposCedente && CamposConta && CamposConvenio);
    EXPECT_EQ(CamposTitulo->Count(), 58);
    EXPECT_EQ(CamposTipoImpressao->Count(), 1);
    EXPECT_EQ(CamposCedente->Count(), 11);
    EXPECT_EQ(CamposConta->Count(), 10);
    EXPECT_EQ(CamposConvenio->Count(), 15);

    // Slip fields: keyed by their column; 26 fields have none, and the empty key.
    int vazias = 0;
    // In this map the key is always the entry's dataset column, so a field without a column is
    // stored under the empty key. That key therefore repeats 26 times, and such entries can be
    // told apart only by position or API name.
    for (int i = 0; i < CamposTitulo->Count(); ++i) {
        const TDeDadosParaJSON* e = CamposTitulo->Objects(i);
        EXPECT_EQ(CamposTitulo->Strings(i), e->NomeColunaDataSet());
        EXPECT_FALSE(e->NomeColunaAPI().isEmpty());
        // The slip value is the single money field; discount, interest and the other slip fields
        // go out as strings.
        EXPECT_EQ(e->TipoDoCampoJSON(), e->NomeColunaAPI() == u"TituloValor" ? tpMoney : tpString);
        if (CamposTitulo->Strings(i).isEmpty()) ++vazias;
    }
    EXPECT_EQ(vazias, 26);
    // Column and API name can differ widely: ID_ESPECIE_COBRANCA feeds CedenteConvenioNumero.
    // SacadoEnderecoPais shows the case where both are the same.
    const std::pair<const char16_t*, const char16_t*> pares[] = {
        {u"LOCAL_PAGAMENTO", u"TituloLocalPagamento"}, {u"ID_ESPECIE_COBRANCA", u"CedenteConvenioNumero"},
        {u"COMPLEMENTO_CEDENTE", u"SacadoEnderecoComplemento"}, {u"SacadoEnderecoPais", u"SacadoEnderecoPais"},
        {u"NUMERO_TITULO_BANCO", u"TituloNossoNumero"}, {u"DESCONTO", u"TituloValorDescontoTaxa"},
        {u"DIAS_PROTESTO", u"TituloPrazoProtesto"}};
    for (const auto& [coluna, api] : pares) {
        const TDeDadosParaJSON* e = CamposTitulo->Procurar(coluna);
        ASSERT_NE(e, nullptr) << QString::fromUtf16(coluna).toStdString();
        EXPECT_EQ(e->NomeColunaAPI(), QString::fromUtf16(api));
    }
    const TDeDadosParaJSON* valor = CamposTitulo->Procurar(u"VALOR");
    ASSERT_NE(valor, nullptr);
    EXPECT_EQ(valor->NomeColunaAPI(), u"TituloValor"_s);
    EXPECT_EQ(valor->TipoDoCampoJSON(), tpMoney);
    EXPECT_EQ(CamposTitulo->IndexOf(u"valor"), 22); // keys match without regard to case
    // Position 25 holds one of the entries with an empty key, so it is reached by index and
    // recognised by its API name.
    EXPECT_EQ(CamposTitulo->Strings(25), QString());
    EXPECT_EQ(CamposTitulo->Objects(25)->NomeColunaAPI(), u"TituloCodDesconto"_s);
    EXPECT_EQ(CamposTitulo->Objects(57)->NomeColunaAPI(), u"TituloTipoCobranca"_s);
    EXPECT_EQ(CamposTitulo->IndexOf(u"NAO_EXISTE"), -1);

    const TDeDadosParaJSON* impressao = CamposTipoImpressao->Objects(0);
    EXPECT_EQ(CamposTipoImpressao->Strings(0), u"TIPO_IMPRESSAO_PLUGBOLETO"_s);
    EXPECT_EQ(impressao->NomeColunaDataSet(), u"TIPO_IMPRESSAO_PLUGBOLETO"_s);
    EXPECT_EQ(impressao->NomeColunaAPI(), u"TipoImpressao"_s);
    EXPECT_EQ(impressao->TipoDoCampoJSON(), tpInteger);

    // Here the key is not taken from the entry: CedenteEmail is found by its key although both of
    // its column names are empty. Code that walks this map cannot rely on the key matching
    // NomeColunaDataSet, as it can for the slip fields.
    const TDeDadosParaJSON* email = CamposCedente->Procurar(u"CedenteEmail");
    ASSERT_NE(email, nullptr);
    EXPECT_TRUE(email->NomeColunaDataSet().isEmpty());
    EXPECT_TRUE(email->NomeColunaAPI().isEmpty());
    EXPECT_EQ(email->TipoDoCampoJSON(), tpString);
    EXPECT_EQ(CamposCedente->Strings(0), u"CedenteRazaoSocial"_s);
}

TEST_F(DeDadosParaJSON, TypesOfAccountAndAgreementFields) {
    const std::pair<const char16_t*, TJSONTipoCampo> conta[] = {
        {u"ContaCodigoBanco", tpString}, {u"ContaCodigoEmpresa", tpString}, {u"ContaValidacaoAtiva", tpBoolean},
        {u"ContaImpressaoAtualizada", tpBoolean}};
    for (const auto& [chave, tipo] : conta) EXPECT_EQ(CamposConta->Procurar(chave)->TipoDoCampoJSON(), tipo);
    // Conta is an integer inside the agreement map, while the bank and company codes of the
    // account map are strings.
    const std::pair<const char16_t*, TJSONTipoCampo> convenio[] = {
        {u"ConvenioNumero", tpString}, {u"ConvenioReiniciarDiariamente", tpBoolean}, {u"ConvenioUtilizaVan", tpBoolean},
        {u"Conta", tpInteger}, {u"ConvenioDensidaDeRemessa", tpInteger}, {u"ConvenioApiSecret", tpString},
        {u"ConvenioNossoNumeroBanco", tpBoolean}};
    for (const auto& [chave, tipo] : convenio) EXPECT_EQ(CamposConvenio->Procurar(chave)->TipoDoCampoJSON(), tipo);
    EXPECT_EQ(CamposConvenio->Strings(14), u"ConvenioNossoNumeroBanco"_s);
}

TEST_F(DeDadosParaJSON, BuildOnceAndRelease) {
    // The raw pointer is kept only to compare addresses: a second build must leave the existing
    // list in place, so pointers to its entries stay valid.
    TListaDeDadosParaJSON* antes = CamposTitulo.get();
    CriarCamposDeDadosParaJSON();
    EXPECT_EQ(CamposTitulo.get(), antes);
    // Releasing one list also nulls its pointer, which is what makes the repeated call below
    // harmless.
    LiberarLista(CamposTitulo);
    EXPECT_EQ(CamposTitulo, nullptr);
    LiberarLista(CamposTitulo); // holds no list: nothing to do
    EXPECT_EQ(CamposTitulo, nullptr);
    // Runs with CamposTitulo already null, so the full release has to cope with a partly released
    // set. TearDown then calls it once more with nothing left.
    LiberarCamposDeDadosParaJSON();
    EXPECT_FALSE(CamposTipoImpressao || CamposCedente || CamposConta || CamposConvenio);
}

} // namespace
