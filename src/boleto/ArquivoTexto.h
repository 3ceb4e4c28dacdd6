#pragma once
// The text files of the bank exchange, a line at a time: a return file is read line by
// line as its bytes are decoded, and a remittance is written line by line into the
// temporary file that replaces the old one once it is complete. A reader or writer
// holds one block of the file and the lines it looks at, never the whole file.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <deque>
#include <memory>

class QFile;
class QIODevice;
class QSaveFile;

namespace korvo {

class TDecodificadorTexto;

// Where a return reader takes its lines from, one at a time.
class TFonteLinhas {
public:
    virtual ~TFonteLinhas() = default;

    // The next line; false at the end of the source.
    bool Ler(QString& linha);
    // The line k places after the last one read (0: the next one to read), or null past
    // the end. It stays to be read; only the lines looked at are held.
    const QString* Espiar(int k = 0);
    // The 1-based number in the source of the line Ler gave last (0 before the first).
    int Numero() const { return m_numero; }

protected:
    // The next line of the underlying source; false at its end.
    virtual bool LerProxima(QString& linha) = 0;

private:
    std::deque<QString> m_adiante;
    int m_numero = 0;
};

// The lines of a list, which must outlive the source.
class TFonteLista final : public TFonteLinhas {
public:
    explicit TFonteLista(const QStringList& linhas) : m_linhas(linhas) {}

protected:
    bool LerProxima(QString& linha) override;

private:
    const QStringList& m_linhas;
    qsizetype m_indice = 0;
};

// The lines of a text file, decoded a block at a time. A leading signature selects
// UTF-8 (EF BB BF) or UTF-16 (FF FE little-endian, FE FF big-endian) and is dropped;
// without one the bytes are Windows-1252. CR LF, LF and CR each end a line; a break at
// the very end makes no empty last line. Bytes that are not valid in the encoding of
// the signature raise, when the block that holds them is read, an error that names the
// file.
class TFonteArquivoTexto final : public TFonteLinhas {
public:
    static constexpr qsizetype BlocoPadrao = 64 * 1024;

    // Opens the file; raises "Não foi possível abrir o arquivo %1: %2" when it cannot.
    explicit TFonteArquivoTexto(const QString& nomeArquivo, qsizetype bloco = BlocoPadrao);
    // Reads an open device from its current position; `nomeArquivo` names it in errors.
    TFonteArquivoTexto(QIODevice& dispositivo, QString nomeArquivo, qsizetype bloco = BlocoPadrao);
    ~TFonteArquivoTexto() override;

protected:
    bool LerProxima(QString& linha) override;

private:
    // Appends the text of the next block to m_texto; false when the file has no more.
    bool Encher();

    std::unique_ptr<QFile> m_arquivo; // when the source opened the file itself
    QIODevice* m_dispositivo;
    QString m_nome;
    qsizetype m_bloco;
    std::unique_ptr<TDecodificadorTexto> m_decodificador;
    QByteArray m_bytes;
    QString m_texto;
    qsizetype m_posicao = 0; // the next line begins here
    qsizetype m_varrido = 0; // no line break before this
    bool m_fim = false;
};

// Where a remittance writer puts its lines.
class TSaidaLinhas {
public:
    virtual ~TSaidaLinhas() = default;

    // A writer begins its remittance: what the sink held is dropped (a list is emptied).
    void Iniciar() {
        Esvaziar();
        m_quantidade = 0;
    }
    void Escrever(const QString& linha) {
        Gravar(linha);
        ++m_quantidade;
    }
    // The lines written since Iniciar.
    int Quantidade() const { return m_quantidade; }

protected:
    virtual void Esvaziar() {}
    virtual void Gravar(const QString& linha) = 0;

private:
    int m_quantidade = 0;
};

// Appends the lines to a list.
class TSaidaLista final : public TSaidaLinhas {
public:
    explicit TSaidaLista(QStringList& linhas) : m_linhas(linhas) {}

protected:
    void Esvaziar() override { m_linhas.clear(); }
    void Gravar(const QString& linha) override { m_linhas.append(linha); }

private:
    QStringList& m_linhas;
};

// The remittance file: every line in Windows-1252 followed by CR LF, with no signature.
// The lines go into a temporary file beside the final place, opened at the first line,
// which replaces the old file only on Concluir. A sink destroyed without Concluir (the
// writer raised part-way) leaves the old file, or none, and no temporary file. A
// character outside the code page raises, naming the line; a file that cannot be
// written raises "Não foi possível gravar o arquivo remessa %1: %2".
class TSaidaArquivoRemessa final : public TSaidaLinhas {
public:
    explicit TSaidaArquivoRemessa(QString nomeArquivo);
    ~TSaidaArquivoRemessa() override;

    // Writes what is left and puts the file in its place.
    void Concluir();

protected:
    void Gravar(const QString& linha) override;

private:
    void Abrir();
    void Descarregar();
    [[noreturn]] void ErroGravacao() const;

    QString m_nome;
    std::unique_ptr<QSaveFile> m_arquivo;
    QByteArray m_bytes;
};

// The text of a whole file's bytes, by the rules of TFonteArquivoTexto.
QString DecodificarArquivoTexto(const QByteArray& bytes, const QString& nomeArquivo);

// The lines of a text: CR LF, LF and CR each end a line; a break at the very end
// makes no empty last line.
QStringList DividirLinhas(QStringView texto);

// Every line of a text file (TFonteArquivoTexto). Raises when the file cannot be opened
// or read.
QStringList CarregarArquivoTexto(const QString& nomeArquivo);

// Writes the lines as a remittance file (TSaidaArquivoRemessa).
void GravarArquivoRemessa(const QString& nomeArquivo, const QStringList& linhas);

} // namespace korvo
