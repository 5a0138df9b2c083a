#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QWidget>

class QComboBox;
class QLabel;

// A labelled drop-down over a fixed set of values. A stored value that is not among the
// choices is never changed behind the person's back: it shows as an extra choice of its own
// and is what value() gives until another is picked.
class ValueDropDown : public QWidget {
  Q_OBJECT

public:
  struct Choice {
    QVariant value;
    QString label;
    // A heading between groups of choices ("Populares"): shown greyed, never chosen.
    bool heading = false;
  };

  ValueDropDown(const QString &label, const QList<Choice> &choices, QWidget *parent = nullptr);

  // Selects `value`; one the choices lack is added, shown as `unknownLabel` (or as itself).
  void setValue(const QVariant &value, const QString &unknownLabel = QString());
  QVariant value() const;
  // Offers other choices (a list that loads); the value becomes the first of them, or none.
  void setChoices(const QList<Choice> &choices);
  QComboBox *comboBox() const { return box_; }
  QString label() const;

signals:
  // The person picked a value (not when the program sets one).
  void valueChanged(const QVariant &value);

private:
  void addChoices(const QList<Choice> &choices);

  QLabel *label_;
  QComboBox *box_;
  int offered_;
};
