// The collection's CNAB files at the size of a large plant's day: a return of bank 341
// (CNAB 400, 100,000 slips) and of bank 104 (CNAB 240, 49,999 slips, the most one lot
// holds) read through TCobranca::LerRetorno, and the same remittances written through
// TCobranca::GerarRemessa.
//
// Counters: lines per second; the peak resident memory of the process (getrusage);
// the resident memory before the slips existed; the heap that the slips themselves
// hold once read or filled; for the readers, the page faults of one read. The peak is the process's, so run one benchmark per
// process to read it:
//   bench_boleto_cnab --benchmark_filter=BM_LerRetorno341
#include "../boleto/BoletoTeste.h"

#include "boleto/ArenaTitulos.h"
#include "boleto/Windows1252.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

using namespace korvo;

namespace {

// On Linux ru_maxrss counts kilobytes, so one division gives megabytes. The figure never falls
// while the process lives, so it also holds the peaks of setup and of benchmarks run earlier.
double PicoResidenteMB() {
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return double(uso.ru_maxrss) / 1024.0;
}

// Takes the second number of statm, the resident pages, times the page size. Unlike the peak it
// can fall again. A file that can't be opened or parsed yields 0 instead of stopping the
// benchmark.
double ResidenteAtualMB() {
    long paginas = 0, residentes = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &paginas, &residentes) != 2) residentes = 0;
        std::fclose(f);
    }
    return double(residentes) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// What the slips hold: the general heap in use and the slips' own arena.
double HeapEmUsoMB() {
    // The total covers the whole process, so it means something only as a difference: callers take
    // it before and after the slips exist and subtract.
    return double(mallinfo2().uordblks + arena::Uso().EmUso) / (1024.0 * 1024.0);
}

// Page faults of the process so far (the first touch of each new page).
double FalhasDePagina() {
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    // Minor and major faults are added together. The count only grows, so callers subtract an
    // earlier reading.
    return double(uso.ru_minflt + uso.ru_majflt);
}

// Pads with zeros on the left, then keeps the last `largura` characters: "5" at width 3 gives
// "005", and "12345" gives "345". The cut keeps a number that is too wide from shifting the fields
// after it.
QString Campo(const QString& texto, int largura) { return texto.rightJustified(largura, u'0').right(largura); }

// A record of blanks with texts laid in at their 1-based positions.
class TLinha {
public:
    explicit TLinha(int tamanho) : m_linha(tamanho, u' ') {}
    TLinha& Em(int posicao, const QString& texto) {
        // Replaces as many characters as the text has, so the record keeps its length. This holds
        // only while the text ends inside the record; one running past the end would lengthen it.
        // A later text overwrites an earlier one at the same place.
        m_linha.replace(posicao - 1, texto.size(), texto);
        return *this;
    }
    // The reference lives as long as the TLinha. The generators use it on a temporary, which is
    // valid because the line is written before the full expression ends.
    const QString& Texto() const { return m_linha; }

private:
    QString m_linha;
};

// Writes the lines one by one, CR LF after each, without holding the file in memory.
class TArquivoGerado {
public:
    explicit TArquivoGerado(const QString& nome) : m_arquivo(nome) {
        // A constructor has no result to report a failure with, and a benchmark over a missing
        // file would measure nothing, so the program stops here.
        if (!m_arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
    }
    void operator<<(const QString& linha) {
        // Windows-1252 uses one byte per character, so 400 characters become 400 bytes, 402 with
        // the line end.
        m_arquivo.write(CodificarWindows1252(linha));
        m_arquivo.write("\r\n", 2);
    }

private:
    QFile m_arquivo;
};

// Writes n + 2 lines: header, one detail per slip, trailer. The file is closed when `f` goes out
// of scope, so it is complete on disk once the function returns.
void GerarRetorno341(const QString& nome, int n) {
    TArquivoGerado f(nome);
    f << TLinha(400)
             .Em(1, QStringLiteral("02RETORNO01COBRANCA"))
             .Em(47, QStringLiteral("FRIGORIFICO EXEMPLO"))
             .Em(77, QStringLiteral("341"))
             .Em(95, QStringLiteral("200825"))
             .Em(109, QStringLiteral("00001"))
             .Em(395, QStringLiteral("000001"))
             .Texto();
    for (int i = 0; i < n; ++i) {
        // Number, name and amounts change with i, so the slips are not copies of one text. Even
        // slips carry "02" with a zero date, odd ones "06" with a real date. The sequence at 395
        // starts at 2 because the header took 1.
        f << TLinha(400)
                 .Em(1, QStringLiteral("10212345678000195005700123457"))
                 .Em(38, QStringLiteral("NF-%1").arg(i))
                 .Em(63, Campo(QString::number(10000000 + i), 8))
                 .Em(83, QStringLiteral("109"))
                 .Em(109, i % 2 ? QStringLiteral("06") : QStringLiteral("02"))
                 .Em(153, Campo(QString::number(10000 + i), 13))
                 .Em(174, QStringLiteral("01"))
                 .Em(176, QStringLiteral("0000000000350"))
                 .Em(215, QString(39, u'0'))
                 .Em(267, Campo(QString::number(i % 500), 13))
                 .Em(280, QString(13, u'0'))
                 .Em(296, i % 2 ? QStringLiteral("210825") : QStringLiteral("000000"))
                 .Em(325, QStringLiteral("MERCADO BOA CARNE %1").arg(i))
                 .Em(395, Campo(QString::number(i + 2), 6))
                 .Texto();
    }
    // With 100,000 slips the details end at 100001 and the trailer takes 100002, which still fits
    // the six digits.
    f << TLinha(400).Em(1, QStringLiteral("9")).Em(395, Campo(QString::number(n + 2), 6)).Texto();
}

// Writes 2n + 4 lines: file header, lot header, a T and a U record per slip, lot trailer and file
// trailer.
void GerarRetorno104Cnab240(const QString& nome, int n) {
    TArquivoGerado f(nome);
    f << TLinha(240)
             .Em(1, QStringLiteral("10400000"))
             .Em(18, QStringLiteral("212345678000195"))
             .Em(33, QStringLiteral("0000000000054321"))
             .Em(53, QStringLiteral("01234500000012345677"))
             .Em(73, QStringLiteral("FRIGORIFICO EXEMPLO"))
             .Em(143, QStringLiteral("220082025"))
             .Texto();
    f << TLinha(240)
             .Em(1, QStringLiteral("10400011T0100030 2"))
             .Em(184, QStringLiteral("0000007720082025"))
             .Texto();
    for (int i = 0; i < n; ++i) {
        f << TLinha(240)
                 .Em(1, QStringLiteral("10400013"))
                 .Em(9, Campo(QString::number(2 * i + 1), 5))
                 .Em(14, QStringLiteral("T 06"))
                 .Em(47, Campo(QString::number(100000 + i), 10))
                 .Em(59, QStringLiteral("NF-%1").arg(i))
                 .Em(74, QStringLiteral("15092025"))
                 .Em(82, Campo(QString::number(10000 + i), 15))
                 .Em(133, QStringLiteral("1000012345678901"))
                 .Em(149, QStringLiteral("JOSE DA CONCEICAO %1").arg(i))
                 .Em(199, QStringLiteral("000000000000350"))
                 .Texto();
        f << TLinha(240)
                 .Em(1, QStringLiteral("10400013"))
                 .Em(9, Campo(QString::number(2 * i + 2), 5))
                 .Em(14, QStringLiteral("U 06"))
                 .Em(18, Campo(QString::number(i % 500), 15))
                 .Em(33, QString(45, u'0'))
                 .Em(108, QString(30, u'0'))
                 .Em(146, QStringLiteral("21082025"))
                 .Texto();
    }
    // The lot's count includes its own header and trailer: 2 * 49999 + 2 = 100000. The file
    // trailer below adds the two file records, 100002.
    f << TLinha(240).Em(1, QStringLiteral("10400015")).Em(18, Campo(QString::number(2 * n + 2), 6)).Texto();
    f << TLinha(240).Em(1, QStringLiteral("10499999")).Em(18, QStringLiteral("000001") + Campo(QString::number(2 * n + 4), 6)).Texto();
}

// The remittance's slips: as many as the return above, with the fields the writers read.
void PreencherRemessa(TCobranca& c, const QString& banco, int n) {
    c.SetLayoutArquivo(banco == u"104" ? laCNAB240 : laCNAB400);
    c.SetTipoMovimento(tmRemessa);
    c.SetNumeroArquivo(77);
    // The fraction is the time of day: 0.4375 of 24 hours is 10:30. A fixed moment keeps the
    // output independent of the clock.
    c.SetDataArquivo(boletoteste::Data(2025, 8, 16) + 0.4375);
    for (int i = 0; i < n; ++i) {
        TTitulo t;
        // The defaults go in first, so that the setters below override them.
        boletoteste::PreencherPadrao(t, banco);
        t.Cedente().SetTipoInscricao(tiPessoaJuridica);
        t.Cedente().SetNumeroCPFCGC(QStringLiteral("12345678000195"));
        t.Cedente().SetNome(QStringLiteral("Frigorífico Ação Ltda"));
        t.Cedente().ContaBancaria().SetNumeroConta(QStringLiteral("12345"));
        t.SetCarteira(QStringLiteral("109"));
        t.SetNossoNumero(QString::number(10000000 + i));
        t.SetSeuNumero(QStringLiteral("NF-%1").arg(i));
        t.SetNumeroDocumento(QString::number(i));
        t.SetDataDocumento(boletoteste::Data(2025, 8, 1));
        // Amounts start at 100.00 and rise by one cent per slip, up to 1,099.99 for 100,000 slips.
        t.SetValorDocumento(Currency::FromCents(10000 + i));
        t.SetValorMoraJuros(Currency::FromCents(150));
        TPessoa& s = t.Sacado();
        s.SetTipoInscricao(tiPessoaFisica);
        s.SetNumeroCPFCGC(QStringLiteral("12345678901"));
        s.SetNome(QStringLiteral("José da Conceição %1").arg(i));
        s.Endereco().SetRua(QStringLiteral("Rua das Flores"));
        s.Endereco().SetNumero(QString::number(i % 1000));
        s.Endereco().SetBairro(QStringLiteral("Centro"));
        s.Endereco().SetCidade(QStringLiteral("São Paulo"));
        s.Endereco().SetEstado(QStringLiteral("SP"));
        s.Endereco().SetCEP(QStringLiteral("01310100"));
        c.Titulos().Add(t);
    }
}

// The default of -1 for `falhas` means not measured; that counter is then left out rather than
// shown as zero.
void Contadores(benchmark::State& state, qint64 linhas, double baseMB, double titulosMB, double falhas = -1) {
    if (falhas >= 0) state.counters["falhas_pagina"] = falhas;
    // `linhas` is the count for one iteration. The flag multiplies it by the iterations and
    // divides by the measured time: 100,002 lines, twice, in 0.5 s give 400,008 per second.
    state.counters["linhas_por_s"] = benchmark::Counter(double(linhas), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["pico_rss_MB"] = PicoResidenteMB();
    state.counters["rss_antes_MB"] = baseMB;
    state.counters["titulos_MB"] = titulosMB;
}

void LerRetorno(benchmark::State& state, void (*gerar)(const QString&, int), int n, int linhas) {
    RegisterBankClasses();
    QTemporaryDir dir;
    const QString nome = dir.filePath(QStringLiteral("retorno.ret"));
    // The file is written once, ahead of the baselines and the timed loop, so making it adds
    // neither time nor page faults to the reading.
    gerar(nome, n);
    const double baseMB = ResidenteAtualMB();
    double titulosMB = 0;
    const double falhasAntes = FalhasDePagina();
    for (auto _ : state) {
        // Measuring the heap walks it, so it stays out of the timed part.
        state.PauseTiming();
        auto c = std::make_unique<TCobranca>();
        c->SetNomeArquivo(nome);
        // Taken after the empty collection exists, so the difference below counts what reading
        // added.
        const double antes = HeapEmUsoMB();
        state.ResumeTiming();
        // A failed or short read would look like a fast one, so it ends the benchmark with an
        // error instead of a figure.
        if (!c->LerRetorno() || c->Titulos().Count() != n) {
            state.SkipWithError("the return was not read whole");
            return;
        }
        state.PauseTiming();
        titulosMB = HeapEmUsoMB() - antes;
        // The heap is measured while the collection still holds its slips, and they are freed with
        // the clock stopped. The next iteration then starts without them, and destruction is not
        // timed.
        c.reset();
        state.ResumeTiming();
    }
    // Pausing the timer does not pause the fault count, so this average also includes faults from
    // the untimed steps of each iteration.
    Contadores(state, linhas, baseMB, titulosMB, (FalhasDePagina() - falhasAntes) / double(state.iterations()));
}

void GerarRemessa(benchmark::State& state, const QString& banco, int n, int linhas) {
    RegisterBankClasses();
    QTemporaryDir dir;
    const double baseMB = ResidenteAtualMB();
    const double antes = HeapEmUsoMB();
    TCobranca c;
    // The slips are filled once, outside the loop, and each iteration writes the same collection
    // to the same file name.
    PreencherRemessa(c, banco, n);
    const double titulosMB = HeapEmUsoMB() - antes;
    c.SetNomeArquivo(dir.filePath(QStringLiteral("remessa.rem")));
    for (auto _ : state) {
        if (!c.GerarRemessa()) {
            state.SkipWithError("the remittance was not written");
            return;
        }
    }
    // Each record takes its width plus CR LF: 100,002 lines make 40,200,804 bytes for bank 341 and
    // 24,200,484 for bank 104. The check also shows that repeated writes did not append.
    if (QFile(c.NomeArquivo()).size() != qint64(linhas) * (banco == u"104" ? 242 : 402))
        state.SkipWithError("the remittance has another size");
    Contadores(state, linhas, baseMB, titulosMB);
}

// The floor under the reader: the slips themselves, empty, created and kept (the
// readers make one per detail and keep it).
void BM_CriarTitulosVazios(benchmark::State& state) {
    const double baseMB = ResidenteAtualMB();
    double titulosMB = 0;
    const double falhasAntes = FalhasDePagina();
    for (auto _ : state) {
        state.PauseTiming();
        auto c = std::make_unique<TCobranca>();
        const double antes = HeapEmUsoMB();
        state.ResumeTiming();
        // Each slip is handed over by unique_ptr, so the collection owns it and frees it in the
        // reset below.
        for (int i = 0; i < 100000; ++i) c->Titulos().Acrescentar(std::make_unique<TTitulo>());
        state.PauseTiming();
        titulosMB = HeapEmUsoMB() - antes;
        c.reset();
        state.ResumeTiming();
    }
    // No lines are read here: the rate counts slips created per second.
    Contadores(state, 100000, baseMB, titulosMB, (FalhasDePagina() - falhasAntes) / double(state.iterations()));
}
// Two fixed iterations keep the library from choosing its own count, which matters with runs this
// heavy.
BENCHMARK(BM_CriarTitulosVazios)->Unit(benchmark::kMillisecond)->Iterations(2);

constexpr int Titulos341 = 100000;
constexpr int Titulos104 = 49999;

void BM_LerRetorno341(benchmark::State& state) { LerRetorno(state, GerarRetorno341, Titulos341, Titulos341 + 2); }
void BM_LerRetorno104Cnab240(benchmark::State& state) {
    // Both banks come to 100,002 lines, 2 * 49999 + 4 here and 100000 + 2 for bank 341, so their
    // line rates cover equal counts, though of different record widths.
    LerRetorno(state, GerarRetorno104Cnab240, Titulos104, 2 * Titulos104 + 4);
}
void BM_GerarRemessa341(benchmark::State& state) { GerarRemessa(state, QStringLiteral("341"), Titulos341, Titulos341 + 2); }
void BM_GerarRemessa104Cnab240(benchmark::State& state) {
    GerarRemessa(state, QStringLiteral("104"), Titulos104, 2 * Titulos104 + 4);
}

BENCHMARK(BM_LerRetorno341)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_LerRetorno104Cnab240)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_GerarRemessa341)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_GerarRemessa104Cnab240)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

BENCHMARK_MAIN();
