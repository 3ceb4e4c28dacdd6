/*
 * Reads a workbook of traced items row by row and records each data row either as an imported item
 * or as an entry in the reception's error log. Both public entry points lead to Importa, which
 * checks the header, clears earlier results and passes the rows to ImportaLinha. That method
 * reports a bad row by raising, and Importa turns the Exception into a log entry. The two share
 * the reception id, the row's sequence, the counters and the look-up caches as members, so one
 * object runs one import at a time. GravaArquivoImportado is a separate call for after the import.
 */
#include "receiving/U_ImportaItensRastreados.h"

#include "common/U_KORVO.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/spreadsheet/Workbook.h"
#include "platform/ui/Dialogs.h"

#include <QFile>

namespace korvo {

namespace {

// Cabecalho needs exactly this many texts, because Importa reads its entry c - 1 for each column c
// from 1 to 13.
constexpr int kColunas = 13;

// Puts each string on its own SQL line and returns the query without running it. The caller owns
// it, binds the parameters and then uses Open for a select or ExecSQL for a change.
std::unique_ptr<TQuery> Consulta(std::initializer_list<QString> linhas) {
    auto q = std::make_unique<TQuery>();
    q->DatabaseName = QStringLiteral("Data_Base");
    for (const QString& l : linhas) q->SQL().Add(l);
    return q;
}

// The trimmed text serves this test alone: callers go on with the cell's text as read, including
// any blanks around it.
bool Branco(const QString& texto) { return Trim(texto).isEmpty(); }

// The first row's value of a look-up by text; 0 / empty when there is no row.
QVariant PrimeiroValor(std::initializer_list<QString> linhas, const QString& parametro, const QString& texto,
                       const QString& campo) {
    // A null field gives the same invalid QVariant as a missing row, so callers treat both as not
    // found.
    auto q = Consulta(linhas);
    q->ParamByName(parametro)->SetAsString(texto);
    q->Open();
    if (q->IsEmpty()) return {};
    return q->FieldByName(campo)->IsNull() ? QVariant() : q->FieldByName(campo)->Value();
}

// Turns a missing row or a null field into 0. The import reads 0 as not found, so a record whose
// id is 0 could not be matched.
double PrimeiroNumero(std::initializer_list<QString> linhas, const QString& parametro, const QString& texto,
                      const QString& campo) {
    const QVariant v = PrimeiroValor(linhas, parametro, texto, campo);
    return v.isNull() ? 0 : v.toDouble();
}

} // namespace

// A query passed in stays the caller's and has to outlive this object. Without one, m_proprio
// creates and owns a query, and m_importaItens points to it.
TImportaItensRastreados::TImportaItensRastreados(TQuery* importaItens) : m_importaItens(importaItens) {
    if (!m_importaItens) {
        m_proprio = std::make_unique<TQuery>();
        m_importaItens = m_proprio.get();
    }
    // SQL already present in the given query is kept. It then has to contain the parameters that
    // ImportaLinha looks up by name.
    if (m_importaItens->SQL().Count() == 0) m_importaItens->SQL().SetLines(SqlImportaItens());
}

// Defined here, where Query.h is included: the header only declares TQuery, and the unique_ptr
// needs the complete type to delete it.
TImportaItensRastreados::~TImportaItensRastreados() = default;

// The order is the column order, and ImportaLinha reads its cells by the same positions: entry 0
// is column 1, entry 12 is column 13. Moving an entry means changing the cell numbers there too.
const QStringList& TImportaItensRastreados::Cabecalho() {
    static const QStringList texts = {
        QStringLiteral("SEQUENCIA"), QStringLiteral("BANDA"), QStringLiteral("PRODUTO"), QStringLiteral("SIF"),
        QStringLiteral("DATA ABATE"), QStringLiteral("Espécie"), QStringLiteral("IDADE"), QStringLiteral("PH"),
        QStringLiteral("Raça"), QStringLiteral("SEXO"), QStringLiteral("DIA"), QStringLiteral("Maturação"),
        QStringLiteral("Desclassificação Manual")};
    return texts;
}

// For example, "raça" matches "Raça" because both become "RAçA", while "RAÇA" keeps its capital Ç
// and fails.
bool TImportaItensRastreados::CabecalhoConfere(const QString& celula, const QString& esperado) {
    return UpperCase(celula) == UpperCase(esperado);
}

// The column list and the value list hold the same 17 names in the same order. ImportaLinha types
// and clears 14 of these parameters at the start of a row and sets the two ids and ORIGEM just
// before the insert, so a new column needs a matching step there.
QStringList TImportaItensRastreados::SqlImportaItens() {
    return {QStringLiteral("insert into korvo_pcp.recepcao_item_rastreado"),
            QStringLiteral("  (ID_RECEPCAO_ITEM_RASTREADO, ID_RECEPCAO_PRODUTO, SIF, DATA_ABATE, SEQUENCIA_ABATE,"),
            QStringLiteral("   ID_ESPECIE, SEXO, ID_IDADE, RESULTADO_CLASSIFICACAO, MATURACAO_SANITARIA,"),
            QStringLiteral("   SEQUENCIAL_PRODUTO, DIA, BANDA, ID_RACA, MOTIVO_DESCLASSIFICACAO, VALOR_PH, ORIGEM)"),
            QStringLiteral("values"),
            QStringLiteral("  (:ID_RECEPCAO_ITEM_RASTREADO, :ID_RECEPCAO_PRODUTO, :SIF, :DATA_ABATE, :SEQUENCIA_ABATE,"),
            QStringLiteral("   :ID_ESPECIE, :SEXO, :ID_IDADE, :RESULTADO_CLASSIFICACAO, :MATURACAO_SANITARIA,"),
            QStringLiteral("   :SEQUENCIAL_PRODUTO, :DIA, :BANDA, :ID_RACA, :MOTIVO_DESCLASSIFICACAO, :VALOR_PH, :ORIGEM)")};
}

// ---------------------------------------------------------------- database routines

bool TImportaItensRastreados::ExisteItemImportado(double idRecepcao) {
    // COUNT without a GROUP BY returns one row even when nothing matches, so the field can be read
    // without testing IsEmpty.
    auto q = Consulta({QStringLiteral("SELECT COUNT(RI.ORIGEM) QTD_IMPORTADOS"),
                       QStringLiteral("  FROM KORVO_PCP.RECEPCAO_ITEM_RASTREADO RI"),
                       QStringLiteral(" WHERE RI.ORIGEM              = 'I'"),
                       QStringLiteral("   AND RI.ID_RECEPCAO_PRODUTO = :ID_RECEPCAO_PRODUTO")});
    q->ParamByName(QStringLiteral("ID_RECEPCAO_PRODUTO"))->SetAsFloat(idRecepcao);
    q->Open();
    return q->FieldByName(QStringLiteral("QTD_IMPORTADOS"))->AsFloat() > 0;
}

// The ORIGEM condition spares the reception's items of other origins; without it, a new import
// would remove those as well.
void TImportaItensRastreados::ExcluiItensImportados(double idRecepcao) {
    auto q = Consulta({QStringLiteral("DELETE FROM KORVO_PCP.RECEPCAO_ITEM_RASTREADO"),
                       QStringLiteral(" WHERE ID_RECEPCAO_PRODUTO = :ID_RECEPCAO_PRODUTO"),
                       QStringLiteral("   AND ORIGEM = 'I'")});
    q->ParamByName(QStringLiteral("ID_RECEPCAO_PRODUTO"))->SetAsFloat(idRecepcao);
    q->ExecSQL();
}

// Also finds rows inserted earlier in the same import, which is how a sequence repeated within one
// file is caught. A row that failed left no item, so its sequence is still free for a later row.
bool TImportaItensRastreados::ExisteSequenciaImportada(double idRecepcao, double sequencia) {
    auto q = Consulta({QStringLiteral("select count(1)qtde"),
                       QStringLiteral("  from korvo_pcp.recepcao_item_rastreado"),
                       QStringLiteral(" where origem              = 'I'"),
                       QStringLiteral("   and sequencia_abate     = :sequencia_abate"),
                       QStringLiteral("   and id_recepcao_produto = :id_recepcao_produto")});
    q->ParamByName(QStringLiteral("sequencia_abate"))->SetAsFloat(sequencia);
    q->ParamByName(QStringLiteral("id_recepcao_produto"))->SetAsFloat(idRecepcao);
    q->Open();
    return q->FieldByName(QStringLiteral("qtde"))->AsFloat() > 0;
}

// A code that exists with a tipo_classificacao other than 'CCO' gives 0 too, and the import
// reports it just like an unknown code.
double TImportaItensRastreados::BuscaProduto(const QString& codigo) {
    return PrimeiroNumero({QStringLiteral("select sequencial_produto"),
                           QStringLiteral("  from korvo_ven.produto"),
                           QStringLiteral(" where Upper(codigo_produto) = Upper(:codigo_produto)"),
                           QStringLiteral("   and tipo_classificacao = 'CCO'")},
                          QStringLiteral("codigo_produto"), codigo, QStringLiteral("sequencial_produto"));
}

// Compares the whole description and ignores case, so "bovino" finds "BOVINO" but part of a name
// finds nothing and gives 0. BuscaIdade and BuscaRaca work the same way on their own tables.
double TImportaItensRastreados::BuscaEspecie(const QString& descricao) {
    return PrimeiroNumero({QStringLiteral("select id_especie_gado"),
                           QStringLiteral("  from korvo_pec.especie_gado"),
                           QStringLiteral(" where Upper(descricao) = Upper(:descricao_especie)")},
                          QStringLiteral("descricao_especie"), descricao, QStringLiteral("id_especie_gado"));
}

double TImportaItensRastreados::BuscaIdade(const QString& descricao) {
    return PrimeiroNumero({QStringLiteral("select id_idade"),
                           QStringLiteral("  from korvo_pec.idade"),
                           QStringLiteral(" where Upper(descricao) = Upper(:descricao_idade)")},
                          QStringLiteral("descricao_idade"), descricao, QStringLiteral("id_idade"));
}

double TImportaItensRastreados::BuscaRaca(const QString& descricao) {
    return PrimeiroNumero({QStringLiteral("select id_raca"),
                           QStringLiteral("  from korvo_pec.raca"),
                           QStringLiteral(" where Upper(descricao) = Upper(:descricao_raca)")},
                          QStringLiteral("descricao_raca"), descricao, QStringLiteral("id_raca"));
}

// Returns the sigla because that text, not an id, goes into MOTIVO_DESCLASSIFICACAO. An empty
// result covers an unknown reason, an inactive one and a null sigla alike.
QString TImportaItensRastreados::BuscaMotivoDesclassificacao(const QString& descricao) {
    return PrimeiroValor({QStringLiteral("select sigla"),
                          QStringLiteral("  from korvo_pec.motivo_desclassificacao"),
                          QStringLiteral(" where Upper(descricao) = Upper(:descricao_desclassificacao)"),
                          QStringLiteral("   and ativo = 1")},
                         QStringLiteral("descricao_desclassificacao"), descricao, QStringLiteral("sigla"))
        .toString();
}

bool TImportaItensRastreados::ExisteRecepcao(double idRecepcao) {
    auto q = Consulta({QStringLiteral("SELECT COUNT(1) QTDE FROM KORVO_VEN.RECEPCAO_PRODUTO"),
                       QStringLiteral(" WHERE ID_RECEPCAO_PRODUTO = :ID_RECEPCAO_PRODUTO")});
    q->ParamByName(QStringLiteral("ID_RECEPCAO_PRODUTO"))->SetAsFloat(idRecepcao);
    q->Open();
    return q->FieldByName(QStringLiteral("QTDE"))->AsFloat() > 0;
}

// The file is read before the update is built, so an unreadable file raises with the reception
// unchanged. Its whole content is held in memory, and content, user and time go into one UPDATE so
// that they change together.
void TImportaItensRastreados::GravaArquivoImportado(const QString& arquivo, double idRecepcao) {
    QFile file(arquivo);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Não foi possível ler o arquivo \"%1\" para gravá-lo na recepção.").arg(arquivo));
    const QByteArray bytes = file.readAll();
    auto q = Consulta({QStringLiteral("UPDATE KORVO_VEN.RECEPCAO_PRODUTO"),
                       QStringLiteral("   SET ARQUIVO_RASTREADOS            = :ARQUIVO,"),
                       QStringLiteral("       USUARIO_IMPORTACAO_RASTREADOS = :USUARIO,"),
                       QStringLiteral("       DATA_IMPORTACAO_RASTREADOS    = :DATA_HORA"),
                       QStringLiteral(" WHERE ID_RECEPCAO_PRODUTO            = :ID_RECEPCAO")});
    q->ParamByName(QStringLiteral("ARQUIVO"))->SetAsBlob(bytes);
    q->ParamByName(QStringLiteral("USUARIO"))->SetAsString(UsuarioBanco());
    q->ParamByName(QStringLiteral("DATA_HORA"))->SetAsDateTime(DataHoraServidor());
    q->ParamByName(QStringLiteral("ID_RECEPCAO"))->SetAsFloat(idRecepcao);
    q->ExecSQL();
    // A server may count only the rows whose values changed: an unchanged row still
    // exists.
    if (q->RowsAffected() < 1 && !ExisteRecepcao(idRecepcao))
        throw Exception(QStringLiteral("O arquivo importado não foi gravado: a recepção %1 não existe no banco de dados.")
                            .arg(FloatToStr(idRecepcao)));
}

void TImportaItensRastreados::GravaLogErro(const QString& motivo, double idRecepcao, double sequencia) {
    // The column and its placeholder are added together or not at all: sequence 7 gives four
    // columns and four values, sequence 0 gives three of each.
    const bool comSequencia = sequencia != 0;
    auto q = Consulta({QStringLiteral("insert into korvo_ven.recepcao_produto_log_erro log("),
                       QStringLiteral("  id_recepcao_produto_log_erro, id_recepcao_produto, motivo") +
                           (comSequencia ? QStringLiteral(", sequencia") : QString()),
                       QStringLiteral(") values(:id_recepcao_produto_log_erro, :id_recepcao_produto, :motivo") +
                           (comSequencia ? QStringLiteral(", :sequencia") : QString()),
                       QStringLiteral(")")});
    q->ParamByName(QStringLiteral("id_recepcao_produto_log_erro"))
        ->SetAsFloat(ProximoSequencial(QStringLiteral("KORVO_VEN.SQ_RECEPCAO_PRODUTO_LOG_ERRO")));
    q->ParamByName(QStringLiteral("id_recepcao_produto"))->SetAsFloat(idRecepcao);
    q->ParamByName(QStringLiteral("motivo"))->SetAsString(motivo);
    // The parameter exists only in the longer form of the SQL, so it may be bound only under the
    // same condition.
    if (comSequencia) q->ParamByName(QStringLiteral("sequencia"))->SetAsFloat(sequencia);
    q->ExecSQL();
}

// Removes every entry of the reception, whichever import wrote it, so that Importa starts its rows
// with an empty log.
void TImportaItensRastreados::ExcluiLogErro(double idRecepcao) {
    auto q = Consulta({QStringLiteral("DELETE FROM KORVO_VEN.RECEPCAO_PRODUTO_LOG_ERRO"),
                       QStringLiteral(" WHERE ID_RECEPCAO_PRODUTO = :ID_RECEPCAO_PRODUTO")});
    q->ParamByName(QStringLiteral("ID_RECEPCAO_PRODUTO"))->SetAsFloat(idRecepcao);
    q->ExecSQL();
}

// ---------------------------------------------------------------- the import

void TImportaItensRastreados::ImportaExcel(const QString& arquivo, double idRecepcao, const TRecarrega& recarrega) {
    Importa(TRoad::Excel, arquivo, idRecepcao, recarrega);
}

void TImportaItensRastreados::ImportaOpenOffice(const QString& arquivo, double idRecepcao, const TRecarrega& recarrega) {
    Importa(TRoad::OpenOffice, arquivo, idRecepcao, recarrega);
}

// The order matters: reset the state, check the header, ask, delete the old items, clear the log,
// then read the rows. A rejected row doesn't stop the loop, but an error from a delete or from
// writing the log itself leaves this method and ends the import.
void TImportaItensRastreados::Importa(TRoad road, const QString& arquivo, double idRecepcao, const TRecarrega& recarrega) {
    m_idRecepcao = idRecepcao;
    // Counters and look-ups are reset together, so one object can serve several imports: the
    // counters then describe the last one, and records registered in between are found.
    m_lidas = m_gravados = m_erros = 0;
    m_produtos.clear();
    m_especies.clear();
    m_idades.clear();
    m_racas.clear();
    m_motivos.clear();

    // Open and check the file before anything is changed. The workbook is closed on
    // every way out (its destructor).
    std::unique_ptr<TWorkbook> book = TWorkbook::Open(arquivo);
    const TWorksheet& planilha = road == TRoad::Excel ? book->Worksheets(1) : book->ActiveSheet();
    // The first heading that doesn't match ends the import before the user is asked anything.
    // Columns to the right of M aren't looked at.
    for (int c = 1; c <= kColunas; ++c) {
        if (!CabecalhoConfere(planilha.Text(1, c), Cabecalho().at(c - 1))) {
            MessageDlg(QStringLiteral("Arquivo \"") + arquivo + QStringLiteral("\" está fora do padrão, verifique as colunas."),
                       TMsgDlgType::mtError, mbOK);
            // The callback is optional, and calling an empty std::function would throw.
            if (recarrega) recarrega();
            Abort();
        }
    }

    // The old items have to go before the rows are read, or ExisteSequenciaImportada would find
    // them and reject the same sequences as repeated. Declining leaves before the log is cleared,
    // so the entries of the earlier import stay too.
    if (ExisteItemImportado(idRecepcao)) {
        if (MessageDlg(QStringLiteral("Deseja sobrepor informações do Grid?"), TMsgDlgType::mtConfirmation, mbYesNo) != mrYes)
            Abort();
        ExcluiItensImportados(idRecepcao);
    }
    ExcluiLogErro(idRecepcao);

    // On the OpenOffice road the row count is only an upper limit, since the loop can end earlier
    // at a blank row.
    const int ultima = road == TRoad::Excel ? planilha.LastRow(1, kColunas) : planilha.RowCount();
    for (int n = 2; n <= ultima; ++n) {
        if (road == TRoad::OpenOffice) {
            bool vazia = true;
            for (int c = 1; c <= kColunas && vazia; ++c) vazia = Branco(planilha.Text(n, c));
            // Leaves before the counter goes up, so the blank row that ends the data isn't part of
            // LinhasLidas.
            if (vazia) break;
        }
        ++m_lidas;
        // Without this reset, a row that fails before its sequence is read would be logged under
        // the sequence of the row before.
        m_sequencia = 0;
        try {
            ImportaLinha(planilha, n);
            // Reached only when the insert went through. After a completed import the rows read
            // equal the items written plus the rows in error, for example 10 = 8 + 2.
            ++m_gravados;
        } catch (const Exception& e) {
            ++m_erros;
            GravaLogErro(e.Message(), idRecepcao, m_sequencia);
        }
    }
    book->Close();
}

// Misses are remembered as well: an unknown text is stored with 0, so a name repeated on 500 rows
// is queried once and still fails on each of them. The key is the exact text, so "Nelore" and
// "NELORE" take one query each although the database ignores case.
double TImportaItensRastreados::BuscaCache(QHash<QString, double>& cache, double (*busca)(const QString&),
                                           const QString& texto) {
    auto it = cache.constFind(texto);
    if (it != cache.constEnd()) return *it;
    const double v = busca(texto);
    cache.insert(texto, v);
    return v;
}

// Binds one sheet row to the insert and runs it, or raises. Invalid values and failed look-ups are
// collected in erros so that one log entry can name them together, while a missing or repeated
// sequence, or a number or date that can't be converted, raises at once. The insert comes last, so
// a rejected row leaves no item.
void TImportaItensRastreados::ImportaLinha(const TWorksheet& planilha, int n) {
    TQuery& q = *m_importaItens;
    // Every column is set for every row: nothing is carried from the row before.
    const struct { const char* nome; TFieldType tipo; } colunas[] = {
        {"SIF", TFieldType::ftFloat}, {"DATA_ABATE", TFieldType::ftDateTime}, {"SEQUENCIA_ABATE", TFieldType::ftFloat},
        {"ID_ESPECIE", TFieldType::ftFloat}, {"SEXO", TFieldType::ftString}, {"ID_IDADE", TFieldType::ftFloat},
        {"RESULTADO_CLASSIFICACAO", TFieldType::ftString}, {"MATURACAO_SANITARIA", TFieldType::ftFloat},
        {"SEQUENCIAL_PRODUTO", TFieldType::ftFloat}, {"DIA", TFieldType::ftString}, {"BANDA", TFieldType::ftFloat},
        {"ID_RACA", TFieldType::ftFloat}, {"MOTIVO_DESCLASSIFICACAO", TFieldType::ftString},
        {"VALOR_PH", TFieldType::ftFloat}};
    // A blank cell stays null because the steps below set only cells that have text.
    // RESULTADO_CLASSIFICACAO gets no value from the sheet and stays null for imported items.
    for (const auto& c : colunas) {
        TParam* p = q.ParamByName(QString::fromLatin1(c.nome));
        p->SetDataType(c.tipo);
        p->Clear();
    }
    auto param = [&q](const char* nome) { return q.ParamByName(QString::fromLatin1(nome)); };
    auto texto = [&](int coluna) { return planilha.Text(n, coluna); };
    const QString linha = IntToStr(n);
    QStringList erros;

    // A: the sequence.
    const QString a = texto(1);
    if (Branco(a)) throw Exception(QStringLiteral("Campo Obrigatório, informe a sequência, linha do arquivo número: ") + linha);
    // Kept in the member before the duplicate check, so that later failures of this row are logged
    // with its sequence. If the conversion itself raises, the member is still 0 and the entry has
    // none.
    m_sequencia = StrToFloat(a);
    if (ExisteSequenciaImportada(m_idRecepcao, m_sequencia))
        throw Exception(QStringLiteral("Campo sequencial ") + a +
                        QStringLiteral(" não pode ser repetido, linha do arquivo número: ") + linha);
    param("SEQUENCIA_ABATE")->SetAsFloat(m_sequencia);

    // B: the band.
    if (const QString b = texto(2); !Branco(b)) {
        // The text is compared, not its value: "1" passes, while "01" or "1,0" is rejected.
        if (b == QLatin1String("1") || b == QLatin1String("2")) param("BANDA")->SetAsFloat(b.toInt());
        else erros << QStringLiteral("Banda inválida");
    }
    // C: the product by its code.
    if (const QString c = texto(3); !Branco(c)) {
        // After a miss the row is still checked to the end; the parameter stays null and the
        // collected reason stops the insert later.
        const double produto = BuscaCache(m_produtos, &BuscaProduto, c);
        if (produto != 0) param("SEQUENCIAL_PRODUTO")->SetAsFloat(produto);
        else erros << QStringLiteral("Produto ") + c + QStringLiteral(" inválido ou não cadastrado no Dravolin");
    }
    // D: the inspection number.
    if (const QString d = texto(4); !Branco(d)) param("SIF")->SetAsFloat(StrToFloat(d));
    // E: the slaughter date.
    if (const QString e = texto(5); !Branco(e)) param("DATA_ABATE")->SetAsDateTime(StrToDateTime(e));
    // F, G: species and age range.
    if (const QString f = texto(6); !Branco(f)) {
        const double especie = BuscaCache(m_especies, &BuscaEspecie, f);
        if (especie != 0) param("ID_ESPECIE")->SetAsFloat(especie);
        else erros << QStringLiteral("Espécie ") + f + QStringLiteral(" inválida ou não cadastrada no Dravolin");
    }
    if (const QString g = texto(7); !Branco(g)) {
        const double idade = BuscaCache(m_idades, &BuscaIdade, g);
        if (idade != 0) param("ID_IDADE")->SetAsFloat(idade);
        else erros << QStringLiteral("Idade ") + g + QStringLiteral(" inválida ou não cadastrada no Dravolin");
    }
    // H: the pH.
    if (const QString h = texto(8); !Branco(h)) param("VALOR_PH")->SetAsFloat(StrToFloat(h));
    // I: the breed.
    if (const QString i = texto(9); !Branco(i)) {
        const double raca = BuscaCache(m_racas, &BuscaRaca, i);
        if (raca != 0) param("ID_RACA")->SetAsFloat(raca);
        else erros << QStringLiteral("Raça ") + i + QStringLiteral(" inválida ou não cadastrada no Dravolin");
    }
    // J: the sex.
    if (const QString j = texto(10); !Branco(j)) {
        // Lower case is accepted and stored as a capital, so "f" becomes F. The text isn't
        // trimmed, so a blank beside the letter makes it invalid.
        const QString sexo = UpperCase(j);
        if (sexo == QLatin1String("F") || sexo == QLatin1String("M")) param("SEXO")->SetAsString(sexo);
        else erros << QStringLiteral("Sexo inválido, deve ser F ou M");
    }
    // K: free text, as read.
    if (const QString k = texto(11); !Branco(k)) param("DIA")->SetAsString(k);
    // L: the sanitary maturation.
    if (const QString l = texto(12); !Branco(l)) param("MATURACAO_SANITARIA")->SetAsFloat(StrToFloat(l));
    // M: the manual declassification reason by its description.
    if (const QString m = texto(13); !Branco(m)) {
        // Works like BuscaCache, which handles only numbers, whereas a sigla is text. An unknown
        // reason is kept as an empty sigla and so is queried only once as well.
        auto it = m_motivos.constFind(m);
        const QString sigla = it != m_motivos.constEnd() ? *it : BuscaMotivoDesclassificacao(m);
        m_motivos.insert(m, sigla);
        if (!Branco(sigla)) param("MOTIVO_DESCLASSIFICACAO")->SetAsString(sigla);
        else erros << QStringLiteral("Desclassificação ") + m + QStringLiteral(" inválida ou não cadastrada no Dravolin");
    }

    // Gives one log text, such as "Banda inválida,Sexo inválido, deve ser F ou M", without double
    // quotes, even those that came from a cell. It has to stand before the steps below, which draw
    // an id and write the item.
    if (!erros.isEmpty()) throw Exception(erros.join(QLatin1Char(',')).remove(QLatin1Char('"')));
    // Drawn only after the row has passed its checks, so a row rejected by them uses up no id.
    param("ID_RECEPCAO_ITEM_RASTREADO")->SetAsFloat(ProximoSequencial(QStringLiteral("korvo_pcp.sq_recepcao_item_rastreado")));
    param("ID_RECEPCAO_PRODUTO")->SetAsFloat(m_idRecepcao);
    // ExisteItemImportado, ExcluiItensImportados and ExisteSequenciaImportada filter on this mark;
    // with another value a later import wouldn't find the item.
    param("ORIGEM")->SetAsString(QStringLiteral("I"));
    q.ExecSQL();
}

} // namespace korvo
