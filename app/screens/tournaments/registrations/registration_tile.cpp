/*
 * Builds one row of the registrations list and refreshes it in place. The constructor lays the
 * widgets out once and ends in update, so the first display and later ones take the same path.
 * update keeps the item in item_, and a click on the cancel button reads it from there; the tile
 * then only hands the id to its callback and changes nothing itself.
 */
#include "screens/tournaments/registrations/registration_tile.h"

#include "core/theme/app_theme.h"
#include "core/theme/material_icons.h"
#include "core/theme/theme_tokens.h"
#include "screens/tournaments/registrations/registration_rules.h"
#include "widgets/elided_label.h"
#include "widgets/status_badge.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int markWidth = 3;
constexpr int markHeight = 30;

} // namespace

RegistrationTile::RegistrationTile(const RegistrationTileItem &item,
                                   std::function<void(const QString &)> cancel, QWidget *parent)
    : QFrame(parent), mark_(new QWidget()), name_(new ElidedLabel()), windows_(new ElidedLabel()),
      badge_(new StatusBadge(QString(), QColor())), cancel_(new QToolButton()) {
  setObjectName(QStringLiteral("registrationTile"));
  setProperty("card", true);
  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(theme::spacing::sm, theme::spacing::sm, theme::spacing::sm,
                          theme::spacing::sm);
  row->setSpacing(theme::spacing::sm);
  mark_->setObjectName(QStringLiteral("registrationColorMark"));
  mark_->setFixedSize(markWidth, markHeight);
  // A plain QWidget paints its palette's Window colour only with this on; update sets that colour.
  mark_->setAutoFillBackground(true);
  row->addWidget(mark_);
  auto *texts = new QVBoxLayout();
  texts->setSpacing(0);
  name_->setObjectName(QStringLiteral("registrationNameLabel"));
  // Names are data: as plain text, any markup in them shows as typed.
  name_->setTextFormat(Qt::PlainText);
  setTextStyle(name_, theme::TextStyle::titleSmall);
  texts->addWidget(name_);
  windows_->setObjectName(QStringLiteral("registrationWindowsLabel"));
  windows_->setTextFormat(Qt::PlainText);
  setTextStyle(windows_, theme::TextStyle::labelSmall);
  setMuted(windows_);
  texts->addWidget(windows_);
  // The texts take the spare width, which pushes the badge and the button to the right edge.
  row->addLayout(texts, 1);
  badge_->setObjectName(QStringLiteral("registrationStatusBadge"));
  row->addWidget(badge_, 0, Qt::AlignVCenter);
  cancel_->setObjectName(QStringLiteral("cancelRegistrationButton"));
  cancel_->setIcon(materialIcon(QStringLiteral("cancel")));
  cancel_->setToolTip(QStringLiteral("Cancelar"));
  cancel_->setAccessibleName(QStringLiteral("Cancelar"));
  setKind(cancel_, theme::ButtonKind::icon);
  row->addWidget(cancel_, 0, Qt::AlignVCenter);
  // item_ is read at the moment of the click, so the button follows the latest update and not the
  // item the tile was built with.
  connect(cancel_, &QToolButton::clicked, this, [this, cancel = std::move(cancel)] {
    if (!item_.busy && item_.cancellable) {
      cancel(item_.id);
    }
  });
  update(item);
}

void RegistrationTile::update(const RegistrationTileItem &item) {
  item_ = item;
  QPalette palette = mark_->palette();
  palette.setColor(QPalette::Window, item.color);
  mark_->setPalette(palette);
  name_->setFullText(item.label);
  windows_->setFullText(item.windowsLine);
  // Hidden when empty, so that a registration without windows leaves no blank second line.
  windows_->setVisible(!item.windowsLine.isEmpty());
  const RegistrationStatusLook look = registrationStatusLook(item.status, item.americano);
  badge_->setValues(look.label, look.color, false);
  // Whether it may be cancelled comes from the item, where the section has already put the
  // status's flag; the look serves only the badge here.
  cancel_->setVisible(item.cancellable);
  // While another action of the page runs a second one must not start from here.
  cancel_->setEnabled(!item.busy);
}
