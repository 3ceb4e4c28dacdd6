#pragma once
// Bank 104, Caixa Econômica Federal: its slip rules (Cob104.cpp) and its collection
// files in two layouts, CNAB 240 (Cob104Cnab240.cpp) and CNAB 400 (Cob104Cnab400.cpp).

#include "boleto/CobBanco.h"

namespace korvo {

class TBanco104 final : public TBancoBase {
public:
    TBanco104() : TBancoBase(u"104", TArquivos::NaoDisponivel) {}

    QString GetNomeBanco() const override { return QStringLiteral("Caixa Econ. Federal"); }
    QString CalcularDigitoNossoNumero(const TTitulo& ATitulo) const override;
    QString GetCampoLivreCodigoBarra(const TTitulo& ATitulo) const override;
    void FormatarBoleto(const TTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                        QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const override;

    // The remittance in the collection's layout: laCNAB240 or laCNAB400; laOutro gives
    // false and leaves the list as it is.
    bool GerarRemessa(TCobranca& ACobranca, QStringList& Remessa) const override;
    // The return in the layout of its first line's length: 240 or 400 characters (and
    // LayoutArquivo set to match); any other length sets laOutro and raises "Tamanho de
    // registro inválido: %d".
    bool LerRetorno(TCobranca& ACobranca, const QStringList& Retorno) const override;

private:
    static QString Especie(TEspecieDocumento e);

    // File header, lot header, segments P and Q of each slip, lot trailer, file trailer.
    bool GerarRemessaCNAB240(TCobranca& ACobranca, QStringList& Remessa) const;
    // Header, one detail per slip, trailer. Every slip is sent as a registration: a
    // slip with any other command is refused.
    bool GerarRemessaCNAB400(TCobranca& ACobranca, QStringList& Remessa) const;
    // The slips of the T and U segments between the lot header and the last two lines.
    bool LerRetornoCNAB240(TCobranca& ACobranca, const QStringList& Retorno) const;
    // The slips of the details between the first and the last line.
    bool LerRetornoCNAB400(TCobranca& ACobranca, const QStringList& Retorno) const;
};

} // namespace korvo
