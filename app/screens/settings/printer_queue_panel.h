#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class MaterialButton;
class QLabel;

// The tickets that have not printed yet, as the printer service counts them: how many, what
// went wrong last and how many were set aside, with the buttons that send or discard them. It
// only shows what it is given and calls back.
class PrinterQueuePanel : public QWidget {
  Q_OBJECT

public:
  PrinterQueuePanel(std::function<void()> onFlush, std::function<void()> onDiscard,
                    QWidget *parent = nullptr);

  void update(int pending, const QString &lastError, int setAside);

  QLabel *countLabel() const { return count_; }
  QLabel *errorLabel() const { return error_; }
  QLabel *setAsideLabel() const { return setAside_; }
  MaterialButton *flushButton() const { return flush_; }
  MaterialButton *discardButton() const { return discard_; }

private:
  QLabel *count_;
  QLabel *error_;
  QLabel *setAside_;
  MaterialButton *flush_;
  MaterialButton *discard_;
};
