#pragma once
// The checks of the interbank slip standard, computed here on plain bytes without any
// routine of the library: the general check digit of the barcode, the three modulo 10
// digits of the typeable line, and line and barcode turning into each other.

#include <QString>
#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace interbancario {

inline bool SoDigitos(const std::string& s) {
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return !s.empty();
}

// Modulo 11 with weights 2 to 9 over the 43 positions other than the fifth; 0, 10 and
// 11 give 1.
inline int DigitoGeral(const std::string& c) {
    const std::string s = c.substr(0, 4) + c.substr(5);
    int soma = 0, peso = 2;
    for (auto it = s.rbegin(); it != s.rend(); ++it) {
        soma += (*it - '0') * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int d = 11 - soma % 11;
    return d == 10 || d == 11 ? 1 : d;
}

// Modulo 10 of a typeable-line field: weights 2, 1 from the right, digits of products added.
inline int DigitoCampo(const std::string& s) {
    int soma = 0, peso = 2;
    for (auto it = s.rbegin(); it != s.rend(); ++it) {
        const int p = (*it - '0') * peso;
        soma += p / 10 + p % 10;
        peso = 3 - peso;
    }
    return (10 - soma % 10) % 10;
}

// The 44 digits a typeable line stands for.
inline std::string CodigoDaLinha(const std::string& linha) {
    std::string d;
    for (char c : linha)
        if (c >= '0' && c <= '9') d += c;
    if (d.size() != 47) return {};
    return d.substr(0, 4) + d.substr(32, 1) + d.substr(33, 14) + d.substr(4, 5) + d.substr(10, 10) + d.substr(21, 10);
}

inline std::string LinhaDoCodigo(const std::string& c) {
    auto campo = [](const std::string& f) { return f + char('0' + DigitoCampo(f)); };
    const std::string f1 = campo(c.substr(0, 4) + c.substr(19, 5));
    const std::string f2 = campo(c.substr(24, 10));
    const std::string f3 = campo(c.substr(34, 10));
    return f1.substr(0, 5) + "." + f1.substr(5) + " " + f2.substr(0, 5) + "." + f2.substr(5) + " " + f3.substr(0, 5) +
           "." + f3.substr(5) + " " + c.substr(4, 1) + " " + c.substr(5, 14);
}

inline ::testing::AssertionResult Confere(const QString& codigoQ, const QString& linhaQ) {
    const std::string codigo = codigoQ.toStdString();
    const std::string linha = linhaQ.toStdString();
    if (codigo.size() != 44 || !SoDigitos(codigo))
        return ::testing::AssertionFailure() << "barcode is not 44 digits: " << codigo;
    if (codigo[3] != '9') return ::testing::AssertionFailure() << "currency is not 9: " << codigo;
    if (codigo[4] - '0' != DigitoGeral(codigo))
        return ::testing::AssertionFailure() << "general check digit of " << codigo << " should be " << DigitoGeral(codigo);
    static const std::regex forma(R"(\d{5}\.\d{5} \d{5}\.\d{6} \d{5}\.\d{6} \d \d{14})");
    if (!std::regex_match(linha, forma)) return ::testing::AssertionFailure() << "line has the wrong shape: " << linha;
    std::string d;
    for (char c : linha)
        if (c >= '0' && c <= '9') d += c;
    const std::pair<int, int> campos[3] = {{0, 9}, {10, 10}, {21, 10}};
    for (const auto& [inicio, tamanho] : campos)
        if (d[std::size_t(inicio + tamanho)] - '0' != DigitoCampo(d.substr(std::size_t(inicio), std::size_t(tamanho))))
            return ::testing::AssertionFailure() << "field digit wrong in " << linha;
    if (CodigoDaLinha(linha) != codigo)
        return ::testing::AssertionFailure() << "line " << linha << " stands for " << CodigoDaLinha(linha);
    if (LinhaDoCodigo(codigo) != linha)
        return ::testing::AssertionFailure() << "barcode " << codigo << " gives the line " << LinhaDoCodigo(codigo);
    return ::testing::AssertionSuccess();
}

} // namespace interbancario
