#include "screens/settings/handoff_card.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_tokens.h"
#include "screens/settings/whatsapp_date.h"
#include "widgets/icon_badge.h"
#include "widgets/material_button.h"
#include "widgets/plain_label.h"
#include "widgets/section_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

HandoffCard::HandoffCard(std::function<void(const QString &)> onReply,
                         std::function<void(const ClubNotificationOut &)> onSeen, QWidget *parent)
    : QWidget(parent), onReply_(std::move(onReply)), onSeen_(std::move(onSeen)) {
  setObjectName(QStringLiteral("handoffCard"));
  auto *inside = new QWidget();
  auto *column = new QVBoxLayout(inside);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(theme::spacing::sm);
  auto *heading = new QHBoxLayout();
  heading->setSpacing(theme::spacing::md);
  heading->addWidget(
      new IconBadge(QStringLiteral("support_agent"), theme::color(theme::colors::primary)));
  auto *who = new QVBoxLayout();
  who->setSpacing(0);
  title_ = plainLabel(QString(), QStringLiteral("handoffTitleLabel"), theme::TextStyle::titleSmall);
  when_ = plainLabel(QString(), QStringLiteral("handoffDateLabel"), theme::TextStyle::bodySmall);
  who->addWidget(title_);
  who->addWidget(when_);
  heading->addLayout(who, 1);
  column->addLayout(heading);
  body_ = plainLabel(QString(), QStringLiteral("handoffBodyLabel"), theme::TextStyle::bodyMedium);
  column->addWidget(body_);
  auto *row = new QHBoxLayout();
  reply_ = textButton(QStringLiteral("Responder"), QStringLiteral("replyButton"));
  reply_->setIconName(QStringLiteral("chat"));
  connect(reply_, &QPushButton::clicked, this,
          [this] { onReply_(notification_.waPhone().value_or(QString())); });
  row->addWidget(reply_);
  row->addStretch(1);
  seen_ = textButton(QStringLiteral("Marcar visto"), QStringLiteral("markSeenButton"));
  seen_->setIconName(QStringLiteral("check"));
  connect(seen_, &QPushButton::clicked, this, [this] { onSeen_(notification_); });
  row->addWidget(seen_);
  column->addLayout(row);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new SectionCard(inside));
}

void HandoffCard::update(const ClubNotificationOut &notification) {
  notification_ = notification;
  const std::optional<QString> phone = notification.waPhone();
  title_->setText(phone.value_or(QStringLiteral("Cliente de WhatsApp")));
  when_->setText(whatsappDateText(notification.createdAt));
  body_->setText(notification.body);
  body_->setVisible(!notification.body.isEmpty());
  reply_->setVisible(phone.has_value());
}
