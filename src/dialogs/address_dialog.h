// TFmAddress: "アドレスから開く": the address of a page to open, and how
// pages are fetched (user agent, timeout, size limit, cookies file), which
// the window keeps in its settings.
#pragma once

#include <QDialog>
#include <QString>

#include <optional>

#include "dialogs/dialog_support.h"

class QLineEdit;
class QPushButton;
class QSpinBox;

namespace kirrow::dialogs {

// How the window fetches pages; kept in the ini file.
struct FetchSettings {
    QString user_agent;    // empty: the program's own
    int timeout = 30;      // seconds, for connecting and for a stalled transfer
    int max_size = 256;    // MiB
    QString cookies_file;  // a Netscape cookies.txt, read only; empty: none
};

struct AddressChoice {
    QString address;
    FetchSettings settings;
};

class TFmAddress : public QDialog {
    Q_OBJECT

public:
    TFmAddress(const DialogHost& host, QWidget* parent, const QString& address,
               const FetchSettings& settings);

    // Shows the dialog through the host's platform; the address and the
    // settings on OK, nothing on cancel or an empty address.
    std::optional<AddressChoice> Run();

    QLineEdit* EdAddress = nullptr;
    QLineEdit* EdAgent = nullptr;
    QSpinBox* SpTimeout = nullptr;
    QSpinBox* SpSize = nullptr;
    QLineEdit* EdCookies = nullptr;
    QPushButton* BtOk = nullptr;
    QPushButton* BtCancel = nullptr;

private:
    DialogHost host_;
};

}  // namespace kirrow::dialogs
