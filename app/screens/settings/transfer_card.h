#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class AsyncContent;
class MaterialButton;
class MultiLineField;
class QButtonGroup;
class QRadioButton;
class SwitchTile;
class TextField;
struct TransferFields;

// "Transferencias": whether players may pay by bank transfer, the account they pay into and
// how their proof is checked. It only shows values; the page connects to its children. Its
// content shows once the stored settings were read, so nothing read-less can be stored.
class TransferCard : public QWidget {
  Q_OBJECT

public:
  explicit TransferCard(QWidget *parent = nullptr);

  void update(const TransferFields &fields, bool saving);

  AsyncContent *content() const { return content_; }
  SwitchTile *enabledSwitch() const { return enabled_; }
  TextField *aliasField() const { return alias_; }
  TextField *cbuField() const { return cbu_; }
  TextField *holderField() const { return holder_; }
  TextField *bankField() const { return bank_; }
  MultiLineField *instructionsField() const { return instructions_; }
  QRadioButton *proofChoice(int index) const { return proofs_.value(index); }
  QButtonGroup *proofGroup() const { return group_; }
  MaterialButton *saveButton() const { return save_; }

private:
  AsyncContent *content_;
  SwitchTile *enabled_;
  TextField *alias_;
  TextField *cbu_;
  TextField *holder_;
  TextField *bank_;
  MultiLineField *instructions_;
  QButtonGroup *group_;
  QList<QRadioButton *> proofs_;
  MaterialButton *save_;
};
