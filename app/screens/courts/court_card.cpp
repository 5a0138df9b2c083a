/*
 * Builds the card of a court once and refills it from a CourtOut. The constructor lays out the
 * icon tile, the two texts and the price in a frame, and wraps that frame in the widget that takes
 * the tap. update() sets what changes with the court: being active picks one tone for both icon
 * and tile, and being covered picks the icon. No court is kept, so a change shows only after
 * another update().
 */
#include "screens/courts/court_card.h"

#include "core/format/money_format.h"
#include "core/theme/app_theme.h"
#include "core/theme/style_role.h"
#include "core/theme/theme_tokens.h"
#include "screens/common/court_surfaces.h"
#include "screens/courts/courts_style.h"
#include "widgets/card_frame.h"
#include "widgets/elided_label.h"
#include "widgets/icon_label.h"
#include "widgets/tap_scale.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>
#include <QVBoxLayout>

namespace {

// The square behind the icon: the icon's colour, faint.
class IconTile : public QFrame {
public:
  explicit IconTile(QWidget *parent = nullptr) : QFrame(parent) {
    setFixedSize(courts_style::iconTile, courts_style::iconTile);
  }
  void setTint(const QColor &tint) {
    tint_ = tint;
    // Asks for a repaint; storing the colour alone would leave the old one on screen.
    update();
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), theme::radii::listTile, theme::radii::listTile);
    painter.fillPath(path, tint_);
  }

private:
  QColor tint_;
};

} // namespace

// The surface comes first, so a covered and inactive court reads surface, "Techada", "Inactiva",
// with a middle dot between them.
QString courtSubtitle(const QString &surfaceType, bool covered, bool active) {
  QStringList parts{courtSurfaceLabel(surfaceType)};
  if (covered) {
    parts << QStringLiteral("Techada");
  }
  if (!active) {
    parts << QStringLiteral("Inactiva");
  }
  return parts.join(QStringLiteral(" · "));
}

QString courtPriceText(qint64 cents) {
  return formatWholePesos(cents);
}

CourtCard::CourtCard(std::function<void()> onTap, QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("courtCard"));
  setFixedHeight(courts_style::cardHeight);
  auto *card = new CardFrame();
  auto *row = new QHBoxLayout(card);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(theme::spacing::md);

  auto *tile = new IconTile(card);
  tile_ = tile;
  auto *tileLayout = new QVBoxLayout(tile);
  tileLayout->setContentsMargins(0, 0, 0, 0);
  // Icon and colour are provisional: update() sets both from the court.
  icon_ = new IconLabel(QStringLiteral("wb_sunny"), courts_style::iconSize, QColor(), tile);
  tileLayout->addWidget(icon_, 0, Qt::AlignCenter);
  row->addWidget(tile, 0, Qt::AlignVCenter);

  auto *texts = new QVBoxLayout();
  texts->setSpacing(theme::spacing::xs);
  // This stretch and the one after the subtitle centre the texts in the fixed height.
  texts->addStretch(1);
  name_ = new ElidedLabel(card);
  name_->setObjectName(QStringLiteral("courtNameLabel"));
  // A name with angle brackets shows as typed instead of being read as rich text.
  name_->setTextFormat(Qt::PlainText);
  setStyleRole(name_, theme::StyleRole::cardTitle);
  texts->addWidget(name_);
  subtitle_ = new QLabel(card);
  subtitle_->setObjectName(QStringLiteral("courtSubtitleLabel"));
  subtitle_->setTextFormat(Qt::PlainText);
  subtitle_->setWordWrap(true);
  // Must come before the maximum height, which is measured from the label's font.
  setTextStyle(subtitle_, theme::TextStyle::bodySmall);
  // Two lines at most; the card keeps its height whatever the text.
  subtitle_->setMaximumHeight(subtitle_->fontMetrics().lineSpacing() * 2);
  texts->addWidget(subtitle_);
  texts->addStretch(1);
  row->addLayout(texts, 1);

  price_ = new QLabel(card);
  price_->setObjectName(QStringLiteral("courtPriceLabel"));
  setStyleRole(price_, theme::StyleRole::cardAmount);
  row->addWidget(price_, 0, Qt::AlignVCenter);

  auto *press = new TapScale(card, std::move(onTap), this);
  press->setObjectName(QStringLiteral("courtCardTapScale"));
  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(press);
}

void CourtCard::update(const CourtOut &court) {
  // The member is declared as a plain label, but the constructor stored an ElidedLabel in it, so
  // the unchecked cast holds; the same goes for the tile below.
  static_cast<ElidedLabel *>(name_)->setFullText(court.name);
  subtitle_->setText(courtSubtitle(court.surfaceType, court.isCovered, court.isActive));
  const QRgb tone = court.isActive ? theme::colors::primary : theme::colors::hint;
  icon_->setIconName(court.isCovered ? QStringLiteral("roofing") : QStringLiteral("wb_sunny"));
  icon_->setColor(theme::color(tone));
  static_cast<IconTile *>(tile_)->setTint(theme::withAlpha(tone, courts_style::iconTileOpacity));
  // A court without a price hides the label and clears it, so no earlier amount stays behind. A
  // price of 0 still counts as one and is shown.
  price_->setVisible(court.pricePerSlotCents.has_value());
  price_->setText(court.pricePerSlotCents ? courtPriceText(*court.pricePerSlotCents) : QString());
  setAccessibleName(court.name);
}
