/*
 * Shows how many of a tournament's matches are placed and offers the scheduling actions beside the
 * count. The constructor builds the widgets once and connects each button to a handler that looks
 * up its action in input_ at the moment of the click. setInput replaces that whole state, derives
 * complete_ from it and refreshes the widgets, so new actions take effect without reconnecting
 * anything. paintEvent reads only complete_ and the bar's size.
 */
#include "screens/tournaments/agenda/agenda_counter_bar.h"

#include "core/theme/app_theme.h"
#include "core/theme/material_icons.h"
#include "core/theme/shared_shades.h"
#include "core/theme/style_role.h"
#include "core/theme/theme_tokens.h"
#include "widgets/icon_label.h"
#include "widgets/material_button.h"
#include "widgets/meter_bar.h"
#include "widgets/pill.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Green and amber are the accent of both the icon and the painted background. The meter shares the
// green when complete, but uses the primary colour until then.
constexpr QRgb completeGreen = theme::shades::live;
constexpr QRgb pendingAmber = theme::colors::secondary;
constexpr QRgb undoRed = theme::colors::error;
constexpr QRgb cleanupAmber = theme::shades::amber;

// The button shows only an icon, so the tooltip text is also its accessible name; a button made
// here needs a text that explains it alone.
QToolButton *barIconButton(const QString &iconName, const QString &tooltip, QRgb color,
                           const QString &objectName, QWidget *parent) {
  auto *button = new QToolButton(parent);
  button->setObjectName(objectName);
  setKind(button, theme::ButtonKind::icon);
  button->setIcon(materialIcon(iconName, QColor::fromRgba(color)));
  button->setIconSize(QSize(theme::sizes::icon, theme::sizes::icon));
  button->setFixedSize(theme::sizes::iconButton, theme::sizes::iconButton);
  button->setToolTip(tooltip);
  button->setAccessibleName(tooltip);
  button->setCursor(Qt::PointingHandCursor);
  return button;
}

// A button shows only when its condition holds, and works only while it has its action.
void offer(QWidget *button, bool shown, const std::function<void()> &action) {
  button->setVisible(shown);
  button->setEnabled(bool(action));
}

} // namespace

AgendaCounterBar::AgendaCounterBar(QWidget *parent) : QFrame(parent) {
  setObjectName(QStringLiteral("agendaCounterBar"));
  auto *row = new QHBoxLayout(this);
  // The two extra pixels at the bottom leave room for the accent line that paintEvent draws along
  // that edge.
  row->setContentsMargins(theme::spacing::md, theme::spacing::sm, theme::spacing::md,
                          theme::spacing::sm + 2);
  row->setSpacing(theme::spacing::sm);
  icon_ = new IconLabel(QStringLiteral("sports_tennis"), 24, QColor::fromRgba(pendingAmber), this);
  row->addWidget(icon_, 0, Qt::AlignVCenter);

  auto *texts = new QVBoxLayout();
  texts->setSpacing(theme::spacing::xs);
  auto *line = new QHBoxLayout();
  line->setSpacing(theme::spacing::sm);
  count_ = new QLabel(this);
  count_->setObjectName(QStringLiteral("agendaCountLabel"));
  setTextStyle(count_, theme::TextStyle::titleSmall);
  line->addWidget(count_);
  next_ = new Pill(QString(), theme::color(theme::colors::secondaryText), theme::pills::tag, this);
  next_->setObjectName(QStringLiteral("agendaNextChip"));
  line->addWidget(next_);
  line->addStretch(1);
  texts->addLayout(line);
  progress_ =
      new MeterBar(0, QColor::fromRgba(theme::colors::primary), MeterBarMetrics{.height = 4}, this);
  progress_->setObjectName(QStringLiteral("agendaProgress"));
  texts->addWidget(progress_);
  // The text column is the only item with a stretch factor, so it takes the spare width and the
  // buttons stay together at the right.
  row->addLayout(texts, 1);

  autoFill_ = filledButton(QStringLiteral("Autogenerar"), QStringLiteral("autoFillButton"), this);
  autoFill_->setIconName(QStringLiteral("auto_fix_high"));
  autoFill_->setFixedSize(164, 44);
  connect(autoFill_, &QPushButton::clicked, this, [this] {
    // Calling an empty std::function throws, so each handler tests its action first, even though
    // offer() disables a button that has none.
    if (input_.onAutoFill) {
      input_.onAutoFill();
    }
  });
  row->addWidget(autoFill_, 0, Qt::AlignVCenter);
  verify_ = barIconButton(QStringLiteral("rule"), QStringLiteral("Verificar orden de los partidos"),
                          theme::colors::navy, QStringLiteral("verifyOrderButton"), this);
  cleanup_ = barIconButton(QStringLiteral("cleaning_services"),
                           QStringLiteral("Liberar huecos sin asignar"), cleanupAmber,
                           QStringLiteral("cleanupButton"), this);
  undo_ = barIconButton(QStringLiteral("undo"), QStringLiteral("Deshacer"), undoRed,
                        QStringLiteral("undoButton"), this);
  // The order of this list is the order on screen. A hidden button takes no space in the layout,
  // so the others close up.
  for (QToolButton *button : {verify_, cleanup_, undo_}) {
    row->addWidget(button, 0, Qt::AlignVCenter);
  }
  connect(verify_, &QToolButton::clicked, this, [this] {
    if (input_.onVerify) {
      input_.onVerify();
    }
  });
  connect(cleanup_, &QToolButton::clicked, this, [this] {
    if (input_.onCleanup) {
      input_.onCleanup();
    }
  });
  connect(undo_, &QToolButton::clicked, this, [this] {
    if (input_.onUndo) {
      input_.onUndo();
    }
  });
  // Puts the bar in a consistent state before its owner supplies data: "0 / 0", no chip, an empty
  // meter and all four buttons hidden.
  setInput({});
}

// The input is replaced, not merged: a field the caller leaves out goes back to its default, so a
// missing action disables its button and a missing condition hides it.
void AgendaCounterBar::setInput(AgendaCounterInput input) {
  input_ = std::move(input);
  // The test on the total keeps a tournament without expected matches from counting as complete:
  // 12 of 12 is complete, 0 of 0 is not.
  complete_ = input_.total > 0 && input_.placed == input_.total;
  const QColor accent = QColor::fromRgba(complete_ ? completeGreen : pendingAmber);
  icon_->setIconName(complete_ ? QStringLiteral("check_circle") : QStringLiteral("sports_tennis"));
  icon_->setColor(accent);
  count_->setText(QStringLiteral("%1 / %2 partidos ubicados").arg(input_.placed).arg(input_.total));
  setStyleRole(count_, complete_ ? theme::StyleRole::doneCount : theme::StyleRole::none);
  // Without a next match the chip is hidden, and the bare prefix set below is not seen.
  next_->setVisible(input_.nextLabel.has_value());
  next_->setText(QStringLiteral("Siguiente: ") + input_.nextLabel.value_or(QString()));
  // A total of zero would divide by zero, so it shows an empty meter. The cast to double matters:
  // 5 of 12 gives about 0.42, where integer division would give 0.
  progress_->setValue(input_.total < 1 ? 0 : double(input_.placed) / input_.total,
                      QColor::fromRgba(complete_ ? completeGreen : theme::colors::primary));
  // For each button the condition decides whether it is visible and the action whether it is
  // enabled. With matches pending but no onAutoFill, "Autogenerar" stays in view, greyed out.
  offer(autoFill_, input_.hasPending, input_.onAutoFill);
  offer(verify_, input_.canVerify, input_.onVerify);
  offer(cleanup_, input_.hasOrphans, input_.onCleanup);
  offer(undo_, input_.canUndo, input_.onUndo);
  // Reads the text back from the label, so it has to come after count_ is updated.
  setAccessibleName(count_->text());
  // The background depends on complete_, a plain member whose change Qt does not notice, so the
  // repaint has to be requested.
  update();
}

// Paints the background itself, without calling QFrame's version; the child widgets are drawn over
// it. The accent fills the bar at 8% opacity and then, at full strength, a two-pixel line at the
// bottom.
void AgendaCounterBar::paintEvent(QPaintEvent *) {
  QPainter p(this);
  const QRgb accent = complete_ ? completeGreen : pendingAmber;
  QColor tint = QColor::fromRgba(accent);
  tint.setAlphaF(0.08f);
  p.fillRect(rect(), tint);
  p.fillRect(QRect(0, height() - 2, width(), 2), QColor::fromRgba(accent));
}
