#pragma once
// The library-wide owner object: parent of the forms and the data module that the
// library creates at load, and keeper of a start-up failure until the first DBSync.
#include <QObject>
#include <exception>

namespace korvo {

class TLibraryApplication : public QObject {
    Q_OBJECT
public:
    explicit TLibraryApplication(QObject* parent = nullptr);
    ~TLibraryApplication() override;

    std::exception_ptr StartupFailure;
};

extern TLibraryApplication* LibraryApplication;

} // namespace korvo
