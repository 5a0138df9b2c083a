#pragma once

#include "data/help_texts.h"

#include <QAbstractButton>
#include <QCoro/QCoroTask>

class BottomSheet;

// The small help icon beside a label: a tap opens a sheet from the bottom of the window with
// the title, the explanation and, when there is one, a worked example.
class InfoHint : public QAbstractButton {
  Q_OBJECT
public:
  InfoHint(const InfoCopy &copy, int iconSize = 16, QWidget *parent = nullptr);

  // The hint of a row of the help table by its exact key; an unknown key gives "Sin info" with
  // no body, so the icon still shows.
  static InfoHint *named(const QString &key, int iconSize = 16, QWidget *parent = nullptr);

  const InfoCopy &copy() const { return copy_; }
  int iconSize() const { return size_; }
  // Opens the sheet and completes when it closes.
  QCoro::Task<> openSheet();

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent *event) override;
  void enterEvent(QEnterEvent *event) override;
  void leaveEvent(QEvent *event) override;

private:
  InfoCopy copy_;
  int size_;
  bool hovered_ = false;
};

// Fills a sheet with a help text: the icon and title, the body, the tip box and "Entendido".
void buildInfoSheet(BottomSheet &sheet, const InfoCopy &copy);
