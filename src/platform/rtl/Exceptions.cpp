/*
 * Builds the exceptions, converting the message to UTF-8 once at construction so that what()
 * returns stored text; m_message must be initialised before m_utf8, which reads it.
 */
#include "platform/rtl/Exceptions.h"

namespace korvo {

Exception::Exception(QString message)
    : m_message(std::move(message)), m_utf8(m_message.toStdString()) {}

Exception::~Exception() = default;

EAbort::EAbort() : Exception(QStringLiteral("Operation aborted")) {}

EDatabaseError::EDatabaseError(QString message, int nativeCode)
    : Exception(std::move(message)), m_native(nativeCode) {}

EConvertError::EConvertError(QString message) : Exception(std::move(message)) {}

void Abort() { throw EAbort(); }

} // namespace korvo
