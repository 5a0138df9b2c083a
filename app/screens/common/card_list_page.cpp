/*
 * Fills a screen's body with a compact top bar, a wide header above the filters, and the content.
 * The constructor builds both tops and gives each a back and a refresh button, all served by the
 * same router call and the same RefreshAction. It hides neither top: arrange() does, leaving one
 * of the two visible, so it has to run once before the page is seen and again when the window's
 * width class changes.
 */
#include "screens/common/card_list_page.h"

#include "core/router/router.h"
#include "core/theme/theme_tokens.h"
#include "widgets/app_bar.h"
#include "widgets/material_button.h"
#include "widgets/page_header.h"
#include "widgets/refresh_action.h"
#include "widgets/screen_size.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

// The body must come without a layout, since Qt does not replace one that is already set. The
// filters and the content become children of the body through the layouts. refresh_ is made first
// because the bar and the header both take their button from it.
CardListPage::CardListPage(QWidget *screen, QWidget *body, const CardListPageSpec &spec,
                           QWidget *filters, QWidget *content)
    : refresh_(new RefreshAction(screen, spec.onReload)) {
  appBar_ = new AppBar(spec.barTitle);
  appBar_->setObjectName(spec.barName);
  // Back leaves the way the page was reached, which the router knows and the page does not.
  const auto goBack = [screen] { Router::of(screen).back(); };
  appBar_->setLeading(QStringLiteral("arrow_back"), QStringLiteral("Volver"),
                      QStringLiteral("backButton"), goBack);
  refresh_->addToBar(appBar_);

  auto *backButton = outlinedButton(QStringLiteral("Volver"), QStringLiteral("headerBackButton"));
  backButton->setIconName(QStringLiteral("arrow_back"));
  // With the screen as context, the connection ends when the screen is destroyed, so goBack never
  // runs with a dangling pointer.
  QObject::connect(backButton, &QPushButton::clicked, screen, goBack);
  header_ = new PageHeader(
      spec.title, spec.subtitle,
      {backButton, refresh_->makeHeaderButton(QStringLiteral("headerRefreshButton"))});
  header_->setObjectName(spec.headerName);

  // The header and the filters keep the list's width, centred above it.
  auto *top = new QWidget();
  top->setObjectName(spec.topName);
  top->setMaximumWidth(spec.maxWidth);
  auto *topColumn = new QVBoxLayout(top);
  topColumn->setContentsMargins(0, theme::spacing::lg, 0, 0);
  topColumn->setSpacing(theme::spacing::lg);
  topColumn->addWidget(header_);
  topColumn->addWidget(filters);
  auto *topRow = new QHBoxLayout();
  topRow->setContentsMargins(theme::spacing::lg, 0, theme::spacing::lg, 0);
  topRow->addWidget(top);

  auto *layout = new QVBoxLayout(body);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(appBar_);
  layout->addLayout(topRow);
  layout->addWidget(content, 1);
}

void CardListPage::arrange(const QWidget *screen) const {
  const bool compact = isCompact(screenSizeOf(screen));
  appBar_->setVisible(compact);
  header_->setVisible(!compact);
}
