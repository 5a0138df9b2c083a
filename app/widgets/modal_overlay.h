#pragma once

#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

#include <optional>

// A layer over the whole window with a dim scrim and one panel on it: the shared base of
// dialogs, bottom sheets and the navigation drawer. A click on the scrim or Escape dismisses
// it (not the second half of the double click that opened it), Tab stays inside it, and overlays
// stack: the newest is on top. It belongs to the page of its anchor: once the anchor is hidden with
// its page or destroyed (the router showed another page, such as sign-in after the session was
// lost), the overlay is dismissed.
class ModalOverlay : public QWidget {
  Q_OBJECT
public:
  // `anchor` is the widget that opens the overlay, on the page it belongs to; the overlay covers
  // the anchor's whole window.
  explicit ModalOverlay(QWidget *anchor);

  QWidget *panel() const { return panel_; }
  void setDismissible(bool dismissible) { dismissible_ = dismissible; }

  // Shows the overlay and moves focus into the panel.
  void present();
  // Closes with a result; the overlay deletes itself afterwards. Only the first call counts.
  void finish(const QVariant &result);
  void dismiss() { finish(QVariant()); }
  bool isFinished() const { return finished_; }

  // The overlays open on the window of a widget, oldest first.
  static QList<ModalOverlay *> openOverlays(const QWidget *anyWidgetOfWindow);

signals:
  void finished(const QVariant &result);

protected:
  // Where the panel goes within the overlay's rectangle, at an entrance progress of 0 to 1.
  virtual QRect panelGeometry(const QRect &area, double progress) const = 0;
  void paintEvent(QPaintEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  bool eventFilter(QObject *object, QEvent *event) override;
  bool focusNextPrevChild(bool next) override;
  void resizeEvent(QResizeEvent *event) override;
  bool event(QEvent *event) override;
  void layoutPanel();
  double progress() const { return progress_; }

private:
  void followAnchor(QWidget *anchor);
  void dismissSoon();
  bool closesTheOpeningClick(quint64 pressTime) const;

  QWidget *panel_;
  QPointer<QWidget> anchor_;
  QPointer<QWidget> previousFocus_;
  // When the press before the overlay appeared happened, by the events' clock.
  std::optional<quint64> openingPress_;
  QVariantAnimation entrance_;
  double progress_ = 0;
  bool dismissible_ = true;
  bool finished_ = false;
};
