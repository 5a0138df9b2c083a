#pragma once

#include <QString>

#include <functional>

class AppBar;
class PageHeader;
class QWidget;
class RefreshAction;

// What a page of cards shows above its list.
struct CardListPageSpec {
  // The compact top bar's title, and the page header's title and subtitle.
  QString barTitle;
  QString title;
  QString subtitle;
  QString barName;
  QString headerName;
  // The column that holds the header and the filters, as wide as the list at the most.
  QString topName;
  int maxWidth = 0;
  // Loads the list again: F5, the bar's refresh button and the header's "Actualizar".
  std::function<void()> onReload;
};

// The frame of a page of cards, built into a screen's body: on compact windows a top bar with
// a back arrow and a refresh button, on wider ones the page header with "Volver" and
// "Actualizar", then the filters, capped and centred as the list, and the list itself, which
// takes the height that is left.
class CardListPage {
public:
  CardListPage(QWidget *screen, QWidget *body, const CardListPageSpec &spec, QWidget *filters,
               QWidget *content);

  AppBar *appBar() const { return appBar_; }
  PageHeader *header() const { return header_; }
  RefreshAction *refresh() const { return refresh_; }

  // Shows the top of the window's width class.
  void arrange(const QWidget *screen) const;

private:
  AppBar *appBar_;
  PageHeader *header_;
  RefreshAction *refresh_;
};
