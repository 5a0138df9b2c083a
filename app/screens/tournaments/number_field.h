#pragma once

#include <QString>
#include <QWidget>

class TextField;

// A small whole-number field of the scoring editors. Every edit reports the number typed
// (empty or unreadable text counts as 0); the owner stores what it keeps and hands it back with
// setValue, which rewrites the text when it says another number, so clearing the field shows
// "0" at once and "07" becomes "7".
class NumberField : public QWidget {
  Q_OBJECT
public:
  // `infoKey`, when not empty, puts that help hint at the field's end.
  NumberField(const QString &label, int value, const QString &infoKey = QString(),
              QWidget *parent = nullptr);

  void setValue(int value);
  TextField *field() const { return field_; }
  // The number a text stands for: trimmed, an optional minus sign and digits; anything else 0.
  static int parse(const QString &text);

signals:
  // The person typed (never when setValue rewrites the text).
  void valueChanged(int value);

private:
  TextField *field_;
};
