/*
 * Shows whether the club is visible to players and offers the switch that changes it. Two free
 * functions decide the switch's subtitle and whether it takes a change; the constructor builds the
 * card, and update() applies both functions to the values it is given. A toggle by the person goes
 * straight to the callback and nothing is remembered here, so the owner must call update() with
 * the result for the pill, icon and subtitle to follow.
 */
#include "screens/settings/visibility_card.h"

#include "core/theme/app_theme.h"
#include "core/theme/shared_shades.h"
#include "core/theme/theme_tokens.h"
#include "screens/settings/settings_style.h"
#include "widgets/card_frame.h"
#include "widgets/collapsible_section.h"
#include "widgets/icon_label.h"
#include "widgets/pill.h"
#include "widgets/section_card.h"
#include "widgets/section_title.h"
#include "widgets/switch_tile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

const QString explanation = QStringLiteral(
    "Mientras cargás y configurás el club conviene mantenerlo oculto: no aparece para los "
    "jugadores ni se puede reservar. Cuando esté todo listo y quieras lanzar, activá esta opción "
    "para que el club sea visible en la app de jugadores.");
const QString pendingApproval = QStringLiteral(
    "Tu club está pendiente de aprobación, así que todavía no podés hacerlo visible. Para "
    "activarlo, escribinos desde el WhatsApp público del club así confirmamos que sos vos.");

// Plain text keeps Qt from guessing that a text with markup characters is rich text, and word wrap
// lets these long sentences fit the card's width.
QLabel *paragraph(const QString &text, QWidget *parent) {
  auto *label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  setTextStyle(label, theme::TextStyle::bodySmall);
  return label;
}

// The amber note of a club that waits for the service's approval.
QWidget *pendingBox() {
  CardMetrics metrics;
  metrics.radius = settings_style::cautionRadius;
  metrics.background = theme::withAlpha(theme::shades::amber, settings_style::cautionFillOpacity);
  metrics.border = theme::withAlpha(theme::shades::amber, settings_style::cautionBorderOpacity);
  metrics.padding =
      QMargins(theme::spacing::md, theme::spacing::md, theme::spacing::md, theme::spacing::md);
  // Made without a parent: the constructor adds it to the column of `details`, which takes it over
  // before update() first shows or hides it. Shown without a parent it would be a window of its
  // own.
  auto *box = new CardFrame(metrics);
  box->setObjectName(QStringLiteral("pendingApprovalBox"));
  auto *row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(theme::spacing::sm);
  row->addWidget(new IconLabel(QStringLiteral("lock_clock"), theme::sizes::smallIcon,
                               theme::color(theme::shades::amber)),
                 0, Qt::AlignTop);
  auto *text = paragraph(pendingApproval, box);
  text->setObjectName(QStringLiteral("pendingApprovalLabel"));
  row->addWidget(text, 1);
  return box;
}

} // namespace

QString visibilitySubtitle(bool verified, bool visible) {
  // Approval is asked first, so for an unapproved club the value of `visible` makes no difference
  // to the text.
  if (!verified) {
    return QStringLiteral("Disponible cuando aprobemos tu club.");
  }
  return visible ? QStringLiteral("El club aparece en la app y se puede reservar.")
                 : QStringLiteral("El club está oculto mientras lo configurás.");
}

bool visibilitySwitchEnabled(bool busy, bool verified, bool visible) {
  // Example: unapproved but visible, not busy, gives true, so the club can be hidden. Once hidden,
  // both are false and the switch locks, so it cannot be shown again before approval. While busy
  // the result is false whatever the other two are.
  return !busy && (verified || visible);
}

VisibilityCard::VisibilityCard(std::function<void(bool visible)> onChange, QWidget *parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("visibilityCard"));
  auto *content = new QWidget();
  auto *column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(theme::spacing::sm);

  pill_ = new Pill(QStringLiteral("Oculto"), theme::color(settings_style::hiddenPill));
  pill_->setObjectName(QStringLiteral("visibilityPill"));
  heading_ = new SectionTitle(QStringLiteral("visibility_off"),
                              QStringLiteral("Visibilidad del club"), pill_);
  column->addWidget(heading_);

  // The card starts as an approved, hidden club, matching the "Oculto" pill and the crossed-out
  // icon above. These are starting values that the first update() replaces.
  switch_ = new SwitchTile(QStringLiteral("Mostrar club a los jugadores"),
                           visibilitySubtitle(true, false));
  switch_->setObjectName(QStringLiteral("visibilitySwitchTile"));
  switch_->layout()->setContentsMargins(0, 0, 0, 0);
  // The callback is moved into the connection, which lives as long as the switch and this card do.
  // It receives the value the switch was moved to, not a confirmed one.
  connect(switch_, &SwitchTile::toggled, this,
          [onChange = std::move(onChange)](bool checked) { onChange(checked); });
  column->addWidget(switch_);

  auto *details = new QWidget();
  auto *detailsColumn = new QVBoxLayout(details);
  detailsColumn->setContentsMargins(0, theme::spacing::xs, 0, 0);
  detailsColumn->setSpacing(theme::spacing::md);
  auto *text = paragraph(explanation, details);
  text->setObjectName(QStringLiteral("visibilityExplanationLabel"));
  detailsColumn->addWidget(text);
  // Kept as a member because update() shows or hides it by approval. It sits inside the folded
  // section, so it is seen only when that section is open as well.
  pendingBox_ = pendingBox();
  detailsColumn->addWidget(pendingBox_);
  moreInfo_ = new CollapsibleSection(QStringLiteral("Más información"), details, false);
  moreInfo_->setObjectName(QStringLiteral("visibilityMoreInfo"));
  column->addWidget(moreInfo_);

  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(new SectionCard(content));
}

void VisibilityCard::update(bool visible, bool verified, bool busy) {
  heading_->setIconName(visible ? QStringLiteral("visibility") : QStringLiteral("visibility_off"));
  pill_->setText(visible ? QStringLiteral("Visible") : QStringLiteral("Oculto"));
  pill_->setColor(theme::color(visible ? settings_style::visiblePill : settings_style::hiddenPill));
  {
    // What the card is told is no change of the person's.
    const QSignalBlocker quiet(switch_);
    // The blocker covers this call alone and ends with the scope. A `toggled` emitted here would
    // reach `onChange` and ask for a change nobody made; toggles after the scope get through
    // again.
    switch_->setChecked(visible);
  }
  switch_->setSubtitle(visibilitySubtitle(verified, visible));
  switch_->setBusy(busy);
  // Uses the same three values as the lines above, so the enabled state never lags behind the
  // subtitle or the busy state. Note the order of the arguments: busy, verified, visible.
  switch_->setEnabled(visibilitySwitchEnabled(busy, verified, visible));
  pendingBox_->setVisible(!verified);
}
