#pragma once

#include <QWidget>

class QLabel;
class QPlainTextEdit;

struct MultiLineFieldMetrics {
  // Lines shown while the text is short, and the most it grows to before it scrolls.
  int firstLines = 4;
  int mostLines = 8;
  // Characters accepted (UTF-16 code units); 0 for no limit and no counter.
  int maxLength = 0;
};

// A multi-line text field with an outlined border that grows with its text from a few lines
// to a limit, past which it scrolls. With a length limit, typing and pasting stop there and a
// counter under it shows the count against the limit. Enter starts a new line; Tab moves on.
class MultiLineField : public QWidget {
  Q_OBJECT
public:
  explicit MultiLineField(const QString &placeholder,
                          const MultiLineFieldMetrics &metrics = MultiLineFieldMetrics(),
                          QWidget *parent = nullptr);

  QPlainTextEdit *edit() const { return edit_; }
  QLabel *counter() const { return counter_; }
  QString text() const;
  // A non-empty error shows under the field in the error colour; empty clears it.
  void setErrorText(const QString &error);
  QString errorText() const { return error_; }
  bool hasError() const { return !error_.isEmpty(); }
  QLabel *errorLabel() const { return errorLabel_; }
  const MultiLineFieldMetrics &metrics() const { return metrics_; }

signals:
  void textChanged();
  // The field grew or shrank: a dialog that sizes itself from its content places it again.
  void heightChanged();

protected:
  bool eventFilter(QObject *object, QEvent *event) override;

private:
  void limitLength();
  void fitHeight();
  void updateCounter();

  MultiLineFieldMetrics metrics_;
  QPlainTextEdit *edit_;
  QLabel *counter_;
  QLabel *errorLabel_;
  QString error_;
  bool limiting_ = false;
};
