#pragma once
// The slip of the layout tests: every field the fills print set to a value of its own,
// a fixed clock, and the form read back by component name.
#include "../boleto/BoletoTeste.h"

#include "boleto/BoletoLayout.h"
#include "boleto/BoletoSaida.h"

namespace slipteste {

using namespace korvo;
using boletoteste::Data;

// 13/12/2024 23:44:05.
inline TDateTime Relogio() { return boletoteste::Data(2024, 12, 13) + (23 * 3600 + 44 * 60 + 5) / 86400.0; }

inline void PreencherSlip(TTitulo& t, const QString& banco) {
    boletoteste::PreencherPadrao(t, banco);
    TCedente& c = t.Cedente();
    c.SetNome(QStringLiteral("Frigorífico Vale Verde"));
    c.SetRazaoSocial(QStringLiteral("Vale Verde Alimentos S.A."));
    c.SetNumeroCPFCGC(QStringLiteral("11222333000181"));
    c.SetEnderecoCedente(QStringLiteral("Rod. BR-163 km 12, Primavera do Leste/MT"));
    TEndereco& ce = c.Endereco();
    ce.SetRua(QStringLiteral("Rodovia BR-163"));
    ce.SetNumero(QStringLiteral("km 12"));
    ce.SetComplemento(QStringLiteral("Galpão 3"));
    ce.SetBairro(QStringLiteral("Distrito Industrial"));
    ce.SetCidade(QStringLiteral("Primavera do Leste"));
    ce.SetEstado(QStringLiteral("MT"));
    ce.SetCEP(QStringLiteral("78850000"));
    t.SetNumeroDocumento(QStringLiteral("NF5001"));
    t.SetDataDocumento(Data(2025, 8, 1));
    TPessoa& s = t.Sacado();
    s.SetTipoInscricao(tiPessoaJuridica);
    s.SetNome(QStringLiteral("Açougue Boa Carne"));
    s.SetNumeroCPFCGC(QStringLiteral("45723174000110"));
    TEndereco& e = s.Endereco();
    e.SetRua(QStringLiteral("Rua das Palmeiras"));
    e.SetNumero(QStringLiteral("250"));
    e.SetComplemento(QStringLiteral("Loja 2"));
    e.SetBairro(QStringLiteral("Centro"));
    e.SetCidade(QStringLiteral("Cuiabá"));
    e.SetEstado(QStringLiteral("MT"));
    e.SetCEP(QStringLiteral("78005100"));
}

// Fixed clock and registered banks for a test.
class ComSlip : public boletoteste::ComBancos {
protected:
    void SetUp() override { DefinirRelogioSaidaBoleto(&Relogio); }
    void TearDown() override { DefinirRelogioSaidaBoleto(nullptr); }
};

} // namespace slipteste
