/*
 * Shows a small help button and, on a click, a bottom sheet with the text it stands for. The click
 * starts the coroutine openSheet, which hands a builder to showBottomSheet and waits for the
 * sheet's result; buildInfoSheet fills the sheet, and its button finishes it.
 */
#include "widgets/info_hint.h"

#include "core/theme/app_theme.h"
#include "core/theme/material_icons.h"
#include "core/theme/style_role.h"
#include "core/theme/theme_tokens.h"
#include "widgets/bottom_sheet.h"
#include "widgets/card_frame.h"
#include "widgets/icon_label.h"
#include "widgets/material_button.h"
#include "widgets/plain_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// Room around the icon for the round ink that answers the pointer.
constexpr int inkRoom = 4;
constexpr double inkOpacity = 0.12;
constexpr double tipTint = 0.08;

} // namespace

InfoHint::InfoHint(const InfoCopy &copy, int iconSize, QWidget *parent)
    : QAbstractButton(parent), copy_(copy), size_(iconSize) {
  setObjectName(QStringLiteral("infoHintButton"));
  setCursor(Qt::PointingHandCursor);
  // Tab reaches the button but a click does not focus it, so the ink drawn for focus does not
  // linger after a click.
  setFocusPolicy(Qt::TabFocus);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setAccessibleName(QStringLiteral("Más información sobre ") + copy_.title);
  setToolTip(accessibleName());
  // The returned task is dropped: a QCoro coroutine starts at once and runs on without its task
  // object.
  connect(this, &QAbstractButton::clicked, this, [this] { openSheet(); });
}

// A key without a help text still gives a working button: its sheet has the substitute title, no
// body and no tip.
InfoHint *InfoHint::named(const QString &key, int iconSize, QWidget *parent) {
  const std::optional<InfoCopy> copy = helpTextFor(key);
  return new InfoHint(copy ? *copy : InfoCopy{QStringLiteral("Sin info"), QString(), std::nullopt},
                      iconSize, parent);
}

QSize InfoHint::sizeHint() const {
  // The ink's room is added on both sides, so an icon of 24 asks for 24 + 2 * 4 = 32.
  return {size_ + 2 * inkRoom, size_ + 2 * inkRoom};
}

void InfoHint::enterEvent(QEnterEvent *event) {
  hovered_ = true;
  update();
  QAbstractButton::enterEvent(event);
}

void InfoHint::leaveEvent(QEvent *event) {
  hovered_ = false;
  update();
  QAbstractButton::leaveEvent(event);
}

void InfoHint::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  if (hovered_ || isDown() || hasFocus()) {
    p.setPen(Qt::NoPen);
    // A press doubles the opacity from 0.12 to 0.24, so it stands out from hover and focus.
    p.setBrush(theme::withAlpha(theme::colors::secondaryText, inkOpacity * (isDown() ? 2 : 1)));
    p.drawEllipse(rect());
  }
  p.setFont(materialIconFont(size_));
  p.setPen(theme::color(theme::colors::secondaryText));
  p.drawText(rect(), Qt::AlignCenter, materialIconText(QStringLiteral("help_outline")));
}

QCoro::Task<> InfoHint::openSheet() {
  // The builder holds this copy by reference. It lives in the coroutine's frame until the wait
  // ends, so the text stays valid even if the button is destroyed while the sheet is open.
  const InfoCopy copy = copy_;
  QCoro::Task<QVariant> showing =
      showBottomSheet(this, [&copy](BottomSheet &sheet) { buildInfoSheet(sheet, copy); });
  co_await std::move(showing);
}

void buildInfoSheet(BottomSheet &sheet, const InfoCopy &copy) {
  sheet.setObjectName(QStringLiteral("infoSheet"));
  sheet.panel()->setAccessibleName(copy.title);
  auto *content = sheet.contentLayout();
  content->setSpacing(theme::spacing::md);

  auto *heading = new QHBoxLayout();
  heading->setSpacing(theme::spacing::sm);
  heading->addWidget(new IconLabel(QStringLiteral("help_outline"), theme::sizes::icon,
                                   theme::color(theme::colors::primary)));
  heading->addWidget(
      plainLabel(copy.title, QStringLiteral("infoTitleLabel"), theme::TextStyle::titleLarge), 1);
  content->addLayout(heading);

  // An empty body gets no label at all, which also avoids a second gap of the content's spacing.
  if (!copy.body.isEmpty()) {
    content->addWidget(
        plainLabel(copy.body, QStringLiteral("infoBodyLabel"), theme::TextStyle::bodyMedium));
  }

  // A tip can be absent or present but empty; both leave the box out.
  if (copy.tip && !copy.tip->isEmpty()) {
    CardMetrics box;
    box.background = theme::withAlpha(theme::colors::primary, tipTint);
    box.borderWidth = 0;
    box.radius = theme::radii::listTile;
    box.padding = QMargins(12, 12, 12, 12);
    auto *tipBox = new CardFrame(box);
    tipBox->setObjectName(QStringLiteral("infoTipBox"));
    auto *row = new QHBoxLayout(tipBox);
    // The row takes over the frame's margins before they are cleared; in the other order it would
    // get zeros and the text would touch the box's edge.
    row->setContentsMargins(tipBox->contentsMargins());
    tipBox->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(theme::spacing::sm);
    // Aligned to the top, the icon stays beside the first line when the tip wraps.
    row->addWidget(new IconLabel(QStringLiteral("lightbulb_outline"), theme::sizes::smallIcon,
                                 theme::color(theme::colors::primary)),
                   0, Qt::AlignTop);
    auto *tip = new QLabel(*copy.tip);
    tip->setObjectName(QStringLiteral("infoTipLabel"));
    tip->setTextFormat(Qt::PlainText);
    tip->setWordWrap(true);
    setStyleRole(tip, theme::StyleRole::tip);
    row->addWidget(tip, 1);
    content->addWidget(tipBox);
  }

  auto *actions = new QHBoxLayout();
  actions->addStretch(1);
  // Turns null when the sheet is destroyed, so the handler never calls into a dead sheet.
  QPointer<BottomSheet> owner(&sheet);
  auto *understood = new MaterialButton(MaterialButton::Kind::text, QStringLiteral("Entendido"));
  understood->setObjectName(QStringLiteral("understoodButton"));
  // With this policy the button does not grow beyond its hint, and the stretch before it pushes it
  // to the end of the row.
  understood->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  QObject::connect(understood, &QPushButton::clicked, &sheet, [owner] {
    if (owner) {
      // openSheet does not read the result, so the value true has no effect there.
      owner->finish(true);
    }
  });
  actions->addWidget(understood);
  content->addLayout(actions);
}
