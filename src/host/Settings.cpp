/*
 * Looks up the database role's password in the environment. The first variable's own value wins,
 * and the file named by the second is consulted when the first is unset or empty. Every failure
 * raises an Exception, so no caller gets an empty password.
 */
#include "host/Settings.h"

#include "platform/rtl/Exceptions.h"

#include <QFile>
#include <QFileInfo>

namespace korvo {

QString RolePassword() {
    const QString direct = qEnvironmentVariable("KORVO_ROLE_PASSWORD");
    if (!direct.isEmpty()) return direct;
    const QString path = qEnvironmentVariable("KORVO_ROLE_PASSWORD_FILE");
    if (path.isEmpty())
        throw Exception(QStringLiteral("A senha do papel KORVO_USER não foi configurada "
                                       "(KORVO_ROLE_PASSWORD ou KORVO_ROLE_PASSWORD_FILE)."));
    // One read or write bit for group or others is enough to refuse the file: mode 0600 passes,
    // 0640 does not.
    const QFileInfo info(path);
    const auto others = QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    if (!info.exists() || (info.permissions() & others))
        throw Exception(QStringLiteral("O arquivo da senha do papel KORVO_USER (%1) não existe ou pode ser lido por outros usuários.")
                            .arg(path));
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Não foi possível ler o arquivo da senha do papel KORVO_USER (%1).").arg(path));
    // readLine keeps the line end, which trimmed() drops together with blanks around the password.
    const QString password = QString::fromUtf8(f.readLine()).trimmed();
    if (password.isEmpty())
        throw Exception(QStringLiteral("O arquivo da senha do papel KORVO_USER (%1) está vazio.").arg(path));
    return password;
}

} // namespace korvo
