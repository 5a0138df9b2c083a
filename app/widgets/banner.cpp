/*
 * Lays out one row from the given content: an icon, a column with title and message, and a text
 * button. The tone is fixed at construction and picks both the icon's colour and the "banner"
 * property. Clicks are not handled here; whoever makes the banner connects to actionButton().
 */
#include "widgets/banner.h"

#include "core/theme/style_role.h"
#include "core/theme/theme_tokens.h"
#include "widgets/icon_label.h"
#include "widgets/material_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

Banner::Banner(const Content &content, QWidget *parent) : QFrame(parent), tone_(content.tone) {
  setObjectName(QStringLiteral("banner"));
  // A dynamic property can be matched by a style sheet selector, so one class can carry both
  // looks.
  setProperty("banner", content.tone == Tone::success ? QStringLiteral("success")
                                                      : QStringLiteral("warning"));
  setAccessibleName(content.title);
  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(theme::spacing::lg, theme::spacing::sm, theme::spacing::lg,
                          theme::spacing::sm);
  row->setSpacing(theme::spacing::md);
  const QRgb iconColour =
      content.tone == Tone::success ? theme::colors::primary : theme::colors::navy;
  row->addWidget(
      new IconLabel(content.iconName, theme::sizes::icon, theme::color(iconColour), this), 0,
      Qt::AlignVCenter);

  auto *texts = new QVBoxLayout();
  texts->setSpacing(theme::spacing::xxs);
  title_ = new QLabel(content.title, this);
  title_->setObjectName(QStringLiteral("bannerTitleLabel"));
  setStyleRole(title_, theme::StyleRole::bannerTitle);
  title_->setTextFormat(Qt::PlainText);
  message_ = new QLabel(content.message, this);
  message_->setObjectName(QStringLiteral("bannerMessageLabel"));
  message_->setTextFormat(Qt::PlainText);
  message_->setWordWrap(true);
  texts->addWidget(title_);
  texts->addWidget(message_);
  // The stretch of 1 lets the texts take the spare width, which pushes the button to the far edge
  // and gives the message room to wrap.
  row->addLayout(texts, 1);

  action_ = textButton(content.actionLabel, content.actionObjectName, this);
  action_->setAccessibleName(content.actionLabel);
  row->addWidget(action_, 0, Qt::AlignVCenter);
}
