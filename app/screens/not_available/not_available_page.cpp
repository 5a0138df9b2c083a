/*
 * Builds a fixed page with the menu button and the screen's title on top, and an icon, a message
 * and a detail line centred below. Everything is laid out once in the constructor. The screen name
 * and the parameters do not appear on the page; they are only kept for its getters.
 */
#include "screens/not_available/not_available_page.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_tokens.h"
#include "screens/common/main_menu_button.h"
#include "widgets/icon_label.h"
#include "widgets/page_header.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

NotAvailablePage::NotAvailablePage(const QString &screenName, const QString &title,
                                   const QHash<QString, QString> &parameters, QWidget *parent)
    : QWidget(parent), screenName_(screenName), title_(title), parameters_(parameters) {
  setObjectName(QStringLiteral("notAvailablePage"));
  setAccessibleName(title);
  // Has no parent yet; the outer layout at the end of the constructor makes the page its owner.
  auto *content = new QWidget();
  auto *column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(16);

  auto *top = new QHBoxLayout();
  top->setSpacing(8);
  top->addWidget(new MainMenuButton(content), 0, Qt::AlignTop);
  auto *header = new PageHeader(title, QString(), {}, content);
  header->setObjectName(QStringLiteral("notAvailableHeader"));
  // The stretch lets the header take the width that the menu button leaves.
  top->addWidget(header, 1);
  column->addLayout(top);

  column->addSpacing(48);
  column->addWidget(new IconLabel(QStringLiteral("info_outline"), 40,
                                  theme::color(theme::colors::primary), content),
                    0, Qt::AlignHCenter);
  auto *messageLabel = new QLabel(message(), content);
  messageLabel->setObjectName(QStringLiteral("notAvailableMessageLabel"));
  messageLabel->setAccessibleName(message());
  messageLabel->setAlignment(Qt::AlignHCenter);
  messageLabel->setWordWrap(true);
  setTextStyle(messageLabel, theme::TextStyle::titleMedium);
  column->addWidget(messageLabel);
  // The title goes between the quotation marks: "Canchas" gives "Pronto vas a poder usar «Canchas»
  // desde acá."
  auto *detailLabel =
      new QLabel(QStringLiteral("Pronto vas a poder usar «%1» desde acá.").arg(title), content);
  detailLabel->setObjectName(QStringLiteral("notAvailableDetailLabel"));
  // The text includes the title given by the caller, so it is shown literally and not read as
  // markup.
  detailLabel->setTextFormat(Qt::PlainText);
  detailLabel->setAlignment(Qt::AlignHCenter);
  detailLabel->setWordWrap(true);
  setMuted(detailLabel);
  column->addWidget(detailLabel);
  // Takes the height left over, so the content stays at the top instead of spreading down the
  // page.
  column->addStretch(1);

  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(24, 16, 24, 24);
  outer->addWidget(content);
}
