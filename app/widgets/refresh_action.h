#pragma once

#include <QAction>

#include <functional>

class AppBar;
class MaterialButton;
class QToolButton;

// Reloads a page: F5 anywhere inside `scope`, or its toolbar button. Takes the place of
// pull-to-refresh. While busy it is disabled, so a reload is not started twice.
class RefreshAction : public QAction {
  Q_OBJECT
public:
  RefreshAction(QWidget *scope, std::function<void()> onRefresh);

  // An icon button bound to this action ("Actualizar").
  QToolButton *makeButton(QWidget *parent);
  // The page header's "Actualizar" with its icon, for windows wide enough to show it; F5 is in
  // its tooltip. It follows the action: disabled while a reload runs.
  MaterialButton *makeHeaderButton(const QString &objectName, QWidget *parent = nullptr);
  // The top bar's "Actualizar" icon at the end of `bar`; a press while a reload runs is let go.
  QToolButton *addToBar(AppBar *bar, const QString &objectName = QStringLiteral("refreshButton"));
  void setBusy(bool busy) { setEnabled(!busy); }

  // The reload a page offers: that of the first of its parts on screen that has one; null for
  // a page with none.
  static RefreshAction *of(const QWidget *page);
};
