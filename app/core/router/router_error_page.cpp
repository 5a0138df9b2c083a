/*
 * Builds a centred page from a RouterError, once, in the constructor: a title chosen by the
 * error's kind, with the address that failed below it.
 */
#include "core/router/router_error_page.h"

#include "core/theme/app_theme.h"

#include <QLabel>
#include <QVBoxLayout>

RouterErrorPage::RouterErrorPage(const RouterError &error, QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("routerErrorPage"));
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(24, 24, 24, 24);
  column->setSpacing(8);

  // Any kind other than notFound gets the redirect title, so a new kind needs its own case here.
  const QString title = error.kind == RouterError::Kind::notFound
                            ? QStringLiteral("No se encontró la página")
                            : QStringLiteral("Demasiadas redirecciones");
  auto *titleLabel = new QLabel(title, this);
  titleLabel->setObjectName(QStringLiteral("routerErrorTitleLabel"));
  titleLabel->setAccessibleName(title);
  setTextStyle(titleLabel, theme::TextStyle::titleLarge);
  titleLabel->setAlignment(Qt::AlignCenter);

  // The address may come from anywhere (a link, a typo): shown as text only.
  auto *locationLabel = new QLabel(error.location, this);
  locationLabel->setObjectName(QStringLiteral("routerErrorLocationLabel"));
  // QLabel guesses the format by default, so without this an address holding HTML tags could be
  // rendered as rich text.
  locationLabel->setTextFormat(Qt::PlainText);
  locationLabel->setAccessibleName(QStringLiteral("Dirección"));
  locationLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
  locationLabel->setAlignment(Qt::AlignCenter);
  locationLabel->setWordWrap(true);

  // Equal stretches above and below keep both labels centred vertically.
  column->addStretch(1);
  column->addWidget(titleLabel);
  column->addWidget(locationLabel);
  column->addStretch(1);
}
