#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class IconLabel;
class MaterialButton;
class MultiLineField;
class QLabel;
class QToolButton;
class QVBoxLayout;
class QWidget;
class SwitchTile;
class MoneyField;
class TextField;
class ValueDropDown;
class ValueTile;
struct FiscalConfigDraft;
struct FiscalConfigStatus;

// The first three cards of the invoicing page: the issuer's tax data, the ARCA credentials and
// what is invoiced. The person's edits go straight into the page's draft; nothing is sent from
// here.
class FiscalConfigFields : public QObject {
  Q_OBJECT

public:
  struct Calls {
    // Something the page shows changed.
    std::function<void()> changed;
    std::function<void()> pickStartDate;
    // One of the tax agency's pages: the certificates guide, or the test certificates.
    std::function<void(bool testCertificates)> openAgencyPage;
  };

  FiscalConfigFields(FiscalConfigDraft &draft, QVBoxLayout *column, Calls calls,
                     QObject *parent = nullptr);

  // Writes every field from the draft, the credentials included (empty once they are saved).
  void fill();
  // Brings what depends on the draft and the status up to date.
  void update(const FiscalConfigStatus &status);

  MoneyField *capField() const { return tope_; }
  MultiLineField *certField() const { return cert_; }
  MultiLineField *keyField() const { return key_; }

private:
  QWidget *buildDataCard();
  QWidget *buildCredentialsCard();
  QWidget *buildWhatCard();
  TextField *textField(const QString &label, const QString &objectName,
                       QString FiscalConfigDraft::*text);
  SwitchTile *switchTile(const QString &title, const QString &subtitle, const QString &objectName,
                         bool FiscalConfigDraft::*value);

  FiscalConfigDraft &draft_;
  Calls calls_;
  ValueDropDown *condition_;
  TextField *cuit_;
  TextField *razon_;
  TextField *domicilio_;
  TextField *pointOfSale_;
  QWidget *capFields_;
  MoneyField *tope_;
  MoneyField *externa_;
  ValueDropDown *environment_;
  IconLabel *certIcon_;
  QLabel *certText_;
  QWidget *howTo_;
  MaterialButton *testCertificates_;
  MultiLineField *cert_;
  MultiLineField *key_;
  SwitchTile *mercadoPago_;
  SwitchTile *transfer_;
  SwitchTile *cash_;
  QList<SwitchTile *> purposes_;
  ValueTile *startRow_;
  QToolButton *clearStart_;
  SwitchTile *email_;
};
