#pragma once
// The exports of the library as the host binds them by name (dlsym), shared by host and
// library. All are extern "C" procedures.
#include <QSqlDatabase>

namespace korvo {
class TF_CertificadoInspecao;
class TF_CertificadoInspecaoAvulsa;
}

extern "C" {
// Hands over the host's open connection (second argument); the others are not read.
using DBSyncProc = void (*)(void*, QSqlDatabase* host, void*);
// Releases the library's objects before the host unloads it.
using LibExitProc = void (*)();
// Opens the traced-product receiving forms, modal or not (second argument).
using ExCadastroRecepcaoProdutoProc = void (*)(void*, bool modal);
// A print: the address of the host's variable that holds its certificate form.
using PrintProc = void (*)(korvo::TF_CertificadoInspecao** form);
using PrintAvulsaProc = void (*)(korvo::TF_CertificadoInspecaoAvulsa** form);
}

namespace korvo {

// File name of the library beside the host program.
inline constexpr const char* kLibraryFileName = "libR40317_QX52081.so";

} // namespace korvo
