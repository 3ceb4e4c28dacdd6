#pragma once
// Bank 104, Caixa Econômica Federal: its slip rules (Cob104.cpp) and its collection
// files in two layouts, CNAB 240 (Cob104Cnab240.cpp) and CNAB 400 (Cob104Cnab400.cpp).

#include "boleto/CobBanco.h"

namespace korvo {

class TBanco104 final : public TBancoCampoLivre {
public:
    TBanco104() : TBancoCampoLivre(u"104", TArquivos::NaoDisponivel) {}

    QString GetNomeBanco() const override { return QStringLiteral("Caixa Econ. Federal"); }
    QString CalcularDigitoNossoNumero(const TTitulo& ATitulo) const override;
    void MontarCampoLivre(const TTitulo& ATitulo, TMontagem& campo) const override;
    void FormatarBoleto(const TTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                        QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const override;

    using TBancoBase::GerarRemessa;
    using TBancoBase::LerRetorno;
    // The remittance in the collection's layout: laCNAB240 or laCNAB400; laOutro gives
    // false and writes nothing.
    bool GerarRemessa(TCobranca& ACobranca, TSaidaLinhas& Remessa) const override;
    // The return in the layout of its first line's length: 240 or 400 characters
    // (LayoutArquivo is set to match once the file is read); any other length raises
    // "Tamanho de registro inválido: %d" and changes nothing.
    bool LerRetorno(TCobranca& ACobranca, TFonteLinhas& Retorno) const override;

    // The most slips one CNAB 240 remittance holds: its single lot numbers its records
    // in five digits, two per slip.
    static constexpr int MaximoTitulosCNAB240 = 49999;

private:
    static QString Especie(TEspecieDocumento e);

    // File header, lot header, segments P and Q of each slip, lot trailer, file trailer.
    bool GerarRemessaCNAB240(TCobranca& ACobranca, TSaidaLinhas& Remessa) const;
    // Header, one detail per slip, trailer. Every slip is sent as a registration: a
    // slip with any other command is refused.
    bool GerarRemessaCNAB400(TCobranca& ACobranca, TSaidaLinhas& Remessa) const;
    // The slips of the T and U segments between the lot header and the two trailers,
    // whose record counts must agree with the file.
    bool LerRetornoCNAB240(TCobranca& ACobranca, TFonteLinhas& Retorno) const;
    // The slips of the details between the header and the trailer.
    bool LerRetornoCNAB400(TCobranca& ACobranca, TFonteLinhas& Retorno) const;
};

} // namespace korvo
