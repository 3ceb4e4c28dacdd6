/*
 * Turns five constant tables into keyed lists held in namespace variables, and looks entries up in
 * them. The first two tables pair a dataset column with an API name and go through ListaDeColunas,
 * which makes the column the key; the other three hold a key and a type and go through
 * ListaDeChaves. CriarCamposDeDadosParaJSON has to run before a lookup, since the variables start
 * null, and LiberarCamposDeDadosParaJSON puts them back to null. A lookup hands out a raw pointer
 * into a list, so no such pointer may be used after the release.
 */
#include "boleto/UDeDadosParaJSON.h"

namespace korvo {

std::unique_ptr<TListaDeDadosParaJSON> CamposTitulo;
std::unique_ptr<TListaDeDadosParaJSON> CamposTipoImpressao;
std::unique_ptr<TListaDeDadosParaJSON> CamposCedente;
std::unique_ptr<TListaDeDadosParaJSON> CamposConta;
std::unique_ptr<TListaDeDadosParaJSON> CamposConvenio;

// Walks from the front and compares whole keys, so the cost grows with the list and the earliest
// of equal keys wins. In CamposTitulo, "valor" matches VALOR at index 22; VALOR inside a longer
// key would not count.
int TListaDeDadosParaJSON::IndexOf(QStringView chave) const {
    for (int i = 0; i < Count(); ++i)
        if (QStringView(m_itens[std::size_t(i)].first).compare(chave, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

TDeDadosParaJSON* TListaDeDadosParaJSON::Procurar(QStringView chave) const {
    const int i = IndexOf(chave);
    return i < 0 ? nullptr : Objects(i);
}

// Appends without looking for an equal key, so index order is call order. The entries sit on the
// heap, so a pointer from Objects stays good when the vector grows.
void TListaDeDadosParaJSON::AddObject(QString chave, std::unique_ptr<TDeDadosParaJSON> item) {
    m_itens.emplace_back(std::move(chave), std::move(item));
}

namespace {

struct TCampo {
    const char* coluna; // the dataset column, which is the key; empty when none feeds the field
    const char* api;
    TJSONTipoCampo tipo = tpString;
};

// Row order becomes list index. VALOR is the one row with a type of its own; dates such as
// DATA_VENCIMENTO go as tpString, not tpDate.
const TCampo TabelaTitulo[] = {
    {"LOCAL_PAGAMENTO", "TituloLocalPagamento"},
    {"CONTA_CORRENTE_DEFAULT", "CedenteContaNumero"},
    {"DIGITO_CONTA_CORRENTE_DEFAULT", "CedenteContaNumeroDV"},
    {"ID_ESPECIE_COBRANCA", "CedenteConvenioNumero"},
    {"CODIGO_BANCO", "CedenteContaCodigoBanco"},
    {"CNPJ_CLIENTE", "SacadoCPFCNPJ"},
    {"EMAIL_FINANCEIRO", "SacadoEmail"},
    {"ENDERECO_NUMERO_PLUGBOLETO", "SacadoEnderecoNumero"},
    {"BAIRRO", "SacadoEnderecoBairro"},
    {"CEP", "SacadoEnderecoCep"},
    {"CIDADE", "SacadoEnderecoCidade"},
    {"COMPLEMENTO_CEDENTE", "SacadoEnderecoComplemento"},
    {"ENDERECO", "SacadoEnderecoLogradouro"},
    {"SacadoEnderecoPais", "SacadoEnderecoPais"},
    {"UF", "SacadoEnderecoUf"},
    {"NOME_CLIENTE", "SacadoNome"},
    {"SacadoTelefone", "SacadoTelefone"},
    {"SacadoCelular", "SacadoCelular"},
    {"DATA_EMISSAO", "TituloDataEmissao"},
    {"DATA_VENCIMENTO", "TituloDataVencimento"},
    {"NUMERO_TITULO_BANCO", "TituloNossoNumero"},
    {"NUMERO_TITULO", "TituloNumeroDocumento"},
    {"VALOR", "TituloValor", tpMoney},
    {"ACEITE_COBRANCA", "TituloAceite"},
    {"TituloDocEspecie", "TituloDocEspecie"},
    {"", "TituloCodDesconto"},
    {"DATA_DESCONTO", "TituloDataDesconto"},
    {"DESCONTO", "TituloValorDescontoTaxa"},
    {"", "TituloCodDesconto2"},
    {"", "TituloDataDesconto2"},
    {"", "TituloValorDescontoTaxa2"},
    {"", "TituloCodigoJuros"},
    {"", "TituloDataJuros"},
    {"", "TituloValorJuros"},
    {"TituloCodigoMulta", "TituloCodigoMulta"},
    {"TituloDataMulta", "TituloDataMulta"},
    {"MULTA", "TituloValorMultaTaxa"},
    {"TituloCodProtesto", "TituloCodProtesto"},
    {"DIAS_PROTESTO", "TituloPrazoProtesto"},
    {"", "TituloCodBaixaDevolucao"},
    {"", "TituloPrazoBaixa"},
    {"", "TituloSacadorAvalista"},
    {"", "TituloSacadorAvalistaEndereco"},
    {"", "TituloSacadorAvalistaCidade"},
    {"", "TituloSacadorAvalistaCEP"},
    {"", "TituloSacadorAvalistaUF"},
    {"", "TituloInscricaoSacadorAvalista"},
    {"", "TituloEmissaoBoleto"},
    {"", "TituloCategoria"},
    {"", "TituloPostagemBoleto"},
    {"", "TituloCodEmissaoBloqueto"},
    {"", "TituloOutrosAcrescimos"},
    {"", "TituloInformacoesAdicionais"},
    {"", "TituloInstrucoes"},
    {"", "TituloParcela"},
    {"", "TituloVariacaoCarteira"},
    {"", "TituloCodigoReferencia"},
    {"", "TituloTipoCobranca"},
};

const TCampo TabelaTipoImpressao[] = {
    {"TIPO_IMPRESSAO_PLUGBOLETO", "TipoImpressao", tpInteger},
};

// Keyed by the API name; the entries carry neither column nor API name.
struct TChave {
    const char* chave;
    TJSONTipoCampo tipo = tpString;
};

const TChave TabelaCedente[] = {
    {"CedenteRazaoSocial"}, {"CedenteNomeFantasia"}, {"CedenteCPFCNPJ"}, {"CedenteEnderecoLogradouro"},
    {"CedenteEnderecoNumero"}, {"CedenteEnderecoComplemento"}, {"CedenteEnderecoBairro"}, {"CedenteEnderecoCEP"},
    {"CedenteEnderecoCidadeIBGE"}, {"CedenteTelefone"}, {"CedenteEmail"},
};

const TChave TabelaConta[] = {
    {"ContaCodigoBanco"}, {"ContaAgencia"}, {"ContaAgenciaDV"}, {"ContaNumero"}, {"ContaNumeroDV"},
    {"ContaTipo"}, {"ContaCodigoBeneficiario"}, {"ContaCodigoEmpresa"},
    {"ContaValidacaoAtiva", tpBoolean}, {"ContaImpressaoAtualizada", tpBoolean},
};

const TChave TabelaConvenio[] = {
    {"ConvenioNumero"}, {"ConvenioDescricao"}, {"ConvenioCarteira"}, {"ConvenioEspecie"},
    {"ConvenioPadraoCNAB"}, {"ConvenioReiniciarDiariamente", tpBoolean}, {"ConvenioNumeroRemessa"},
    {"ConvenioUtilizaVan", tpBoolean}, {"Conta", tpInteger}, {"ConvenioDensidaDeRemessa", tpInteger},
    {"ConvenioApiId"}, {"ConvenioApiKey"}, {"ConvenioApiSecret"}, {"ConvenioEstacao"},
    {"ConvenioNossoNumeroBanco", tpBoolean},
};

// Takes the array by reference so that N is deduced from it; a row added to a table needs no count
// changed here.
template <std::size_t N>
std::unique_ptr<TListaDeDadosParaJSON> ListaDeColunas(const TCampo (&tabela)[N]) {
    auto lista = std::make_unique<TListaDeDadosParaJSON>();
    for (const TCampo& c : tabela) {
        // The same text serves as key and as NomeColunaDataSet. A later SetNomeColunaDataSet
        // changes the entry alone, and lookups still go by the old key.
        const QString coluna = QString::fromUtf8(c.coluna);
        lista->AddObject(coluna, std::make_unique<TDeDadosParaJSON>(coluna, QString::fromUtf8(c.api), c.tipo));
    }
    return lista;
}

// The name lives in the key alone here: a reader gets it from Strings(i), as NomeColunaAPI() is
// empty.
template <std::size_t N>
std::unique_ptr<TListaDeDadosParaJSON> ListaDeChaves(const TChave (&tabela)[N]) {
    auto lista = std::make_unique<TListaDeDadosParaJSON>();
    for (const TChave& c : tabela)
        lista->AddObject(QString::fromUtf8(c.chave), std::make_unique<TDeDadosParaJSON>(QString(), QString(), c.tipo));
    return lista;
}

} // namespace

// Each map has its own null test, so after LiberarLista on one of them a new call rebuilds that
// one and leaves the others, with pointers into them, untouched.
void CriarCamposDeDadosParaJSON() {
    if (!CamposTitulo) CamposTitulo = ListaDeColunas(TabelaTitulo);
    if (!CamposTipoImpressao) CamposTipoImpressao = ListaDeColunas(TabelaTipoImpressao);
    if (!CamposCedente) CamposCedente = ListaDeChaves(TabelaCedente);
    if (!CamposConta) CamposConta = ListaDeChaves(TabelaConta);
    if (!CamposConvenio) CamposConvenio = ListaDeChaves(TabelaConvenio);
}

// Takes the variable by reference because the null left in it is what lets
// CriarCamposDeDadosParaJSON build the map again.
void LiberarLista(std::unique_ptr<TListaDeDadosParaJSON>& ALista) {
    // The variable is cleared first; then the list goes, and its entries with it.
    const std::unique_ptr<TListaDeDadosParaJSON> lista = std::move(ALista);
}

void LiberarCamposDeDadosParaJSON() {
    LiberarLista(CamposTitulo);
    LiberarLista(CamposTipoImpressao);
    LiberarLista(CamposCedente);
    LiberarLista(CamposConta);
    LiberarLista(CamposConvenio);
}

} // namespace korvo
