#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class MaterialButton;
class StatusBadge;
class QLabel;

// "Conexión con ARCA": the invoicing status the service reports (once it was read), its last
// error, and the connection check, the test invoice and the way to the documents. It only
// shows values and calls back.
class FiscalConnectionCard : public QWidget {
  Q_OBJECT

public:
  struct Calls {
    std::function<void()> verify;
    std::function<void()> testInvoice;
    std::function<void()> documents;
  };
  struct Values {
    std::optional<QString> fiscalStatus;
    std::optional<QString> lastError;
    bool verifying = false;
    bool testing = false;
    // A save or a load of the page is on its way: neither check may start over it.
    bool pageBusy = false;
  };

  explicit FiscalConnectionCard(Calls calls, QWidget *parent = nullptr);

  void update(const Values &values);

private:
  StatusBadge *status_;
  QLabel *lastError_;
  MaterialButton *verify_;
  MaterialButton *test_;
};
