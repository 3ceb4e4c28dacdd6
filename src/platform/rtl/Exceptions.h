#pragma once
// The exception types of the library and its host. They live in the shared platform
// layer so that the host catches what the plug-in throws by type.

#include <QString>
#include <exception>
#include <string>

namespace korvo {

// Base of every failure with a message meant for the user (Portuguese texts).
class Exception : public std::exception {
public:
    explicit Exception(QString message);
    ~Exception() override;
    const QString& Message() const { return m_message; }
    const char* what() const noexcept override { return m_utf8.c_str(); }
    // Name of the most derived class, as shown in technical texts ("EDatabaseError").
    virtual QString ClassName() const { return QStringLiteral("Exception"); }

private:
    QString m_message;
    std::string m_utf8;
};

// The silent abort: ends an operation after a message has been shown. Never displayed.
class EAbort : public Exception {
public:
    EAbort();
    QString ClassName() const override { return QStringLiteral("EAbort"); }
};

// A failure reported by the database, carrying the server's message.
class EDatabaseError : public Exception {
public:
    explicit EDatabaseError(QString message, int nativeCode = 0);
    int NativeCode() const { return m_native; }
    QString ClassName() const override { return QStringLiteral("EDatabaseError"); }

private:
    int m_native = 0;
};

// A text that does not convert to a number, date or time, or arguments that make no
// date or time. The messages are the platform's own ("'abc' is not a valid floating
// point value").
class EConvertError : public Exception {
public:
    explicit EConvertError(QString message);
    QString ClassName() const override { return QStringLiteral("EConvertError"); }
};

// Raises the silent abort.
[[noreturn]] void Abort();

} // namespace korvo
