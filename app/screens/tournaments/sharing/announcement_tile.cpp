/*
 * Shows one announcement in a pale box, its date above its text and a delete button at the end.
 * setAnnouncement() stores the record and refreshes both labels, so a tile can be given another
 * record later. The tile deletes nothing itself: a click emits deleteRequested(), and whoever is
 * connected acts on it.
 */
#include "screens/tournaments/sharing/announcement_tile.h"

#include "core/format/date_format.h"
#include "core/theme/app_theme.h"
#include "core/theme/material_icons.h"
#include "core/theme/theme_tokens.h"
#include "screens/tournaments/sharing/sharing_style.h"
#include "widgets/card_frame.h"
#include "widgets/plain_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

AnnouncementTile::AnnouncementTile(QWidget *parent)
    : QWidget(parent), date_(plainLabel(QString(), QStringLiteral("announcementDateLabel"),
                                        theme::TextStyle::labelSmall)),
      body_(plainLabel(QString(), QStringLiteral("announcementBodyLabel"),
                       theme::TextStyle::bodyMedium)),
      delete_(new QToolButton()) {
  setObjectName(QStringLiteral("announcementTile"));
  setMuted(date_);
  delete_->setObjectName(QStringLiteral("deleteAnnouncementButton"));
  delete_->setIcon(materialIcon(QStringLiteral("delete_outline")));
  delete_->setToolTip(QStringLiteral("Borrar"));
  delete_->setAccessibleName(QStringLiteral("Borrar"));
  delete_->setAutoRaise(true);
  // Reads announcement_ at the click, so it names the record set last. The record goes out by
  // reference: a slot that needs it later has to copy what it uses.
  connect(delete_, &QToolButton::clicked, this, [this] { emit deleteRequested(announcement_); });

  auto *box = new CardFrame(sharing_style::paleBox(theme::spacing::xs), this);
  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(box);
  auto *texts = new QVBoxLayout();
  texts->setSpacing(theme::spacing::xxs);
  texts->addWidget(date_);
  texts->addWidget(body_);
  auto *row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  // The texts take the spare width, and the button stays at the top however tall the text grows.
  row->addLayout(texts, 1);
  row->addWidget(delete_, 0, Qt::AlignTop);
}

void AnnouncementTile::setAnnouncement(const TournamentAnnouncement &announcement) {
  announcement_ = announcement;
  // An invalid time leaves the date blank and is not formatted.
  date_->setText(announcement.createdAt.isValid()
                     ? formatDate(announcement.createdAt, QStringLiteral("d MMM · HH:mm"),
                                  QStringLiteral("es"))
                     : QString());
  body_->setText(announcement.body);
}
