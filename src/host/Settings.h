#pragma once
// Deployment settings of the library that are not in the database.
#include <QString>

namespace korvo {

// Password of the role KORVO_USER: the variable KORVO_ROLE_PASSWORD, or the first line of
// the file named by KORVO_ROLE_PASSWORD_FILE, which only its owner may read. Raises
// korvo::Exception when neither is set or the file is readable by others. The value is
// never logged or shown.
QString RolePassword();

} // namespace korvo
