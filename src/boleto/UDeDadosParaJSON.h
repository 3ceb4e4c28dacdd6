#pragma once
// The field map between the host's boleto columns and the JSON fields of the outside
// boleto-registration web API: for each API field, the dataset column that feeds it
// (where one does) and the JSON type its value is written in. Five keyed lists, built
// once when the library loads (CriarCamposDeDadosParaJSON) and released when it
// unloads (LiberarCamposDeDadosParaJSON). Nothing in the library sends anything to the
// API: the lists are the table a request builder looks its fields up in.

#include <QString>
#include <QStringView>

#include <memory>
#include <utility>
#include <vector>

namespace korvo {

enum TJSONTipoCampo { tpString, tpNumeric, tpInteger, tpBoolean, tpDate, tpDateTime, tpMoney };

// One entry of a map.
class TDeDadosParaJSON {
public:
    TDeDadosParaJSON(QString ANomeColunaDataSet, QString ANomeColunaAPI, TJSONTipoCampo ATipoDoCampoJSon)
        : FNomeColunaDataSet(std::move(ANomeColunaDataSet)), FNomeColunaAPI(std::move(ANomeColunaAPI)),
          FTipoDoCampoJSON(ATipoDoCampoJSon) {}

    const QString& NomeColunaDataSet() const { return FNomeColunaDataSet; }
    void SetNomeColunaDataSet(const QString& valor) { FNomeColunaDataSet = valor; }
    const QString& NomeColunaAPI() const { return FNomeColunaAPI; }
    void SetNomeColunaAPI(const QString& valor) { FNomeColunaAPI = valor; }
    TJSONTipoCampo TipoDoCampoJSON() const { return FTipoDoCampoJSON; }
    void SetTipoDoCampoJSON(TJSONTipoCampo valor) { FTipoDoCampoJSON = valor; }

private:
    QString FNomeColunaDataSet;
    QString FNomeColunaAPI;
    TJSONTipoCampo FTipoDoCampoJSON;
};

// A list of keys in insertion order, each with the entry it owns. Keys may repeat (the
// empty key does); a lookup finds the first, without regard to case.
class TListaDeDadosParaJSON {
public:
    int Count() const { return int(m_itens.size()); }
    const QString& Strings(int Index) const { return m_itens.at(std::size_t(Index)).first; }
    TDeDadosParaJSON* Objects(int Index) const { return m_itens.at(std::size_t(Index)).second.get(); }
    // The index of the first entry with that key, or -1.
    int IndexOf(QStringView chave) const;
    // The entry of the first line with that key, or null.
    TDeDadosParaJSON* Procurar(QStringView chave) const;
    void AddObject(QString chave, std::unique_ptr<TDeDadosParaJSON> item);

private:
    std::vector<std::pair<QString, std::unique_ptr<TDeDadosParaJSON>>> m_itens;
};

// The five maps; null before the build and after the release.
// Slip fields (58 entries), keyed by the dataset column.
extern std::unique_ptr<TListaDeDadosParaJSON> CamposTitulo;
// Print type (1 entry).
extern std::unique_ptr<TListaDeDadosParaJSON> CamposTipoImpressao;
// Beneficiary (11), account (10) and agreement (15) fields, keyed by the API name,
// with the entry's column and API name empty.
extern std::unique_ptr<TListaDeDadosParaJSON> CamposCedente;
extern std::unique_ptr<TListaDeDadosParaJSON> CamposConta;
extern std::unique_ptr<TListaDeDadosParaJSON> CamposConvenio;

// Builds the five maps, in the order CamposTitulo, CamposTipoImpressao, CamposCedente,
// CamposConta, CamposConvenio. Part of the library's start-up; a call while the maps
// exist does nothing.
void CriarCamposDeDadosParaJSON();

// Releases one map and sets the variable to null; nothing when it holds no list.
void LiberarLista(std::unique_ptr<TListaDeDadosParaJSON>& ALista);

// Releases the five maps, in the order they were built.
void LiberarCamposDeDadosParaJSON();

} // namespace korvo
