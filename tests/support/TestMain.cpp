// Test entry: a QApplication (offscreen in CTest) for widget and database tests.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <unistd.h>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The private test server of this build tree (the CTest fixture starts it).
    if (qEnvironmentVariableIsEmpty("KORVO_DB_SOCKET")) qputenv("KORVO_DB_SOCKET", KORVO_TEST_DB_SOCKET);
    if (qEnvironmentVariableIsEmpty("KORVO_DB_DIR")) qputenv("KORVO_DB_DIR", KORVO_TEST_DB_DIR);
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QByteArray dir = QDir::tempPath().toLocal8Bit() + "/korvo-runtime-" + QByteArray::number(getuid());
        QDir().mkpath(QString::fromLocal8Bit(dir));
        QFile::setPermissions(QString::fromLocal8Bit(dir), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", dir);
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
