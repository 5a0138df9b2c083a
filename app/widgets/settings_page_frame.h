#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class AppBar;
class AsyncContent;
class FloatingActionButton;
class MaterialButton;
class PageHeader;
class QScrollArea;
class QVBoxLayout;
class QWidget;
class RefreshAction;
class WindowWidthTracker;

// What a settings page of one list or one set of values shows around its data.
struct SettingsPageSpec {
  QString title;
  // The page's widest, its padding included; nothing for the width class's own.
  std::optional<int> maxWidth = 960;
  // The header's filled button beside "Volver".
  QString actionLabel;
  QString actionIcon;
  QString actionName;
  std::function<void()> onAction;
  // On compact windows the same action floats at the corner; empty for none.
  QString fabLabel;
  QString fabName;
  // Loads the data again: "Reintentar" after a failure, and F5 and the bar's refresh button
  // when `offerRefresh`.
  std::function<void()> onReload;
  bool offerRefresh = true;
};

// How the page under the header moves: as one scrolling column, or fixed with its last part
// (a long list that scrolls by itself) taking the height that is left.
enum class SettingsPageScroll { page, list };

// The frame of such a page, built into a screen's body: on compact windows (narrower than
// 1100) a top bar with a back arrow and the floating button, on wider ones the page header
// with "Volver" and the action; under them a scrolling page, capped in width, holding the
// header and whatever the screen puts in `column()`, inside an AsyncContent for its data.
class SettingsPageFrame : public QObject {
  Q_OBJECT

public:
  SettingsPageFrame(QWidget *body, const SettingsPageSpec &spec,
                    SettingsPageScroll scroll = SettingsPageScroll::page);

  // The page's column, under the header.
  QVBoxLayout *column() const { return column_; }
  AppBar *appBar() const { return appBar_; }
  PageHeader *header() const { return header_; }
  MaterialButton *actionButton() const { return action_; }
  AsyncContent *content() const { return content_; }
  // Null without a floating button, or without a refresh offered.
  FloatingActionButton *fab() const { return fab_; }
  RefreshAction *refresh() const { return refresh_; }

  // Shows the parts of the window's width class; true on compact windows.
  bool arrange();
  int windowWidth() const;

signals:
  void windowWidthChanged();

private:
  AppBar *appBar_;
  PageHeader *header_;
  MaterialButton *action_;
  QVBoxLayout *column_;
  AsyncContent *content_;
  FloatingActionButton *fab_ = nullptr;
  RefreshAction *refresh_ = nullptr;
  WindowWidthTracker *width_;
};

// The frame of a form page: the top bar, then the form scrolling under it, capped at the
// forms' width.
void installFormPage(QWidget *body, AppBar *appBar, QWidget *form);

// A form's column scrolling under its top bar, capped at the forms' width, for a page that puts
// it inside its own frame (an AsyncContent that waits for the record to edit).
QScrollArea *scrollingForm(QWidget *form, AppBar *appBar);

// A form's top bar: its title and "Volver", back to the page the form was opened from.
AppBar *formAppBar(QWidget *screen, const QString &title, const QString &objectName);

// The filled save button at the foot of a form's column, with the room left below it.
MaterialButton *addFormSaveButton(QVBoxLayout *column, const QString &text,
                                  std::function<void()> onSave);
