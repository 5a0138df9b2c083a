/*
 * Builds a hidden row of an icon and a wrapping label, and shows or hides it with each error it is
 * given. The label is the only store of the text, so text() reads it back from there.
 */
#include "screens/common/auth_error_panel.h"

#include "core/theme/app_theme.h"
#include "core/theme/style_role.h"
#include "core/theme/theme_tokens.h"
#include "screens/common/auth_error_panel_style.h"
#include "widgets/icon_label.h"

#include <QHBoxLayout>
#include <QLabel>

AuthErrorPanel::AuthErrorPanel(QWidget *parent) : QFrame(parent) {
  setObjectName(QStringLiteral("errorPanelFrame"));
  setStyleRole(this, theme::StyleRole::errorPanel);
  setAccessibleName(QStringLiteral("Error"));
  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(auth_style::errorPanelHorizontal, auth_style::errorPanelVertical,
                          auth_style::errorPanelHorizontal, auth_style::errorPanelVertical);
  row->setSpacing(auth_style::errorPanelGap);
  auto *icon = new IconLabel(QStringLiteral("error_outline"), theme::sizes::smallIcon,
                             theme::color(theme::colors::error), this);
  icon->setObjectName(QStringLiteral("errorPanelIcon"));
  // Held at the top, so the icon stays by the first line when a long error wraps.
  row->addWidget(icon, 0, Qt::AlignTop);
  text_ = new QLabel(this);
  text_->setObjectName(QStringLiteral("errorPanelLabel"));
  text_->setTextFormat(Qt::PlainText);
  text_->setWordWrap(true);
  text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  setTextStyle(text_, theme::TextStyle::bodyMedium);
  setStyleRole(text_, theme::StyleRole::error);
  row->addWidget(text_, 1);
  hide();
}

void AuthErrorPanel::update(const std::optional<QString> &error) {
  const QString shown = error.value_or(QString());
  // An error equal to the one shown is not set again; clearing the error empties the text too.
  if (text_->text() != shown) {
    text_->setText(shown);
    text_->setAccessibleName(shown);
  }
  // Visibility follows whether there is an error, not its words: an empty error text still shows
  // the panel.
  setVisible(error.has_value());
}

QString AuthErrorPanel::text() const {
  return text_->text();
}
