#pragma once
// TF_DemoEmpresas: the companies of the host database in a list window, a single form
// with a grid that sorts by a click on a column title. The library offers it by the name
// "empresas" to the hosts that share its declarations (korvo-host window).
#include "forms/C_Form5.h"
#include "platform/db/Query.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataSource.h"

namespace korvo {

class TF_DemoEmpresas : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_DemoEmpresas(QWidget* parent = nullptr);
    ~TF_DemoEmpresas() override;

    TQuery* Q_Empresas;
    TDataSource* DS_Empresas;
    TcxGridDBTableView* cxGridEmpresas;

protected:
    void FormShow(QObject* sender) override;
};

} // namespace korvo
