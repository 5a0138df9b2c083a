/*
 * Builds the small widgets and texts that the settings editors of a tournament are put together
 * from, on top of the shared theme helpers. The functions keep no state of their own. Widgets come
 * back without a parent, so the caller has to place them in a layout, which also gives them an
 * owner. Controls report changes through a connection bound to a receiver, and modalityButton()
 * and modalityAt() translate between stored modes and segments.
 */
#include "screens/tournaments/setup_parts.h"

#include "core/theme/app_theme.h"
#include "core/theme/material_icons.h"
#include "core/theme/theme_tokens.h"
#include "widgets/info_hint.h"
#include "widgets/segmented_button.h"
#include "widgets/switch_tile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace setup_parts {

// `owner` must not have a layout yet: the constructor installs this one on it, and `owner` then
// deletes it.
QVBoxLayout *column(QWidget *owner, int spacing) {
  auto *layout = new QVBoxLayout(owner);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(spacing);
  return layout;
}

QLabel *heading(const QString &text, const QString &objectName) {
  auto *label = new QLabel(text);
  label->setObjectName(objectName);
  // Plain text keeps characters such as < and & from being read as markup.
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  setTextStyle(label, theme::TextStyle::titleSmall);
  return label;
}

QLabel *mutedLine(const QString &text, const QString &objectName, int lines) {
  auto *label = new QLabel(text);
  label->setObjectName(objectName);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  setTextStyle(label, theme::TextStyle::bodySmall);
  setMuted(label);
  if (lines > 0) {
    // The limit is taken after the text style is set, so it follows the label's font at that
    // point: with a line spacing of 16, two lines give 32 pixels, and what wraps beyond that is
    // cut off.
    label->setMaximumHeight(label->fontMetrics().lineSpacing() * lines);
  }
  return label;
}

QWidget *withTrailing(QWidget *widget, QWidget *trailing) {
  auto *row = new QWidget();
  auto *layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(theme::spacing::xs);
  // The stretch gives `widget` the spare width; both widgets become children of `row`.
  layout->addWidget(widget, 1);
  layout->addWidget(trailing, 0, Qt::AlignBottom);
  return row;
}

QWidget *headingWithHint(const QString &text, const QString &objectName, QWidget *hint) {
  auto *row = new QWidget();
  auto *layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(theme::spacing::xs);
  layout->addWidget(heading(text, objectName));
  layout->addWidget(hint, 0, Qt::AlignVCenter);
  // The stretch takes the spare width, which keeps the hint beside the heading and not at the far
  // edge.
  layout->addStretch(1);
  return row;
}

QList<ValueDropDown::Choice> numberChoices(const QList<int> &values,
                                           const std::function<QString(int)> &label) {
  QList<ValueDropDown::Choice> choices;
  // The order of `values` and its duplicates are kept.
  for (int value : values) {
    choices.append({value, label(value)});
  }
  return choices;
}

// oneTo(3) gives 1, 2, 3; a `last` below 1 gives an empty list.
QList<int> oneTo(int last) {
  QList<int> values;
  for (int value = 1; value <= last; ++value) {
    values.append(value);
  }
  return values;
}

std::function<QString(int)> numberThen(const QString &ending) {
  // `ending` is captured by value, so the function can outlive the argument. No space is added:
  // the ending " parejas" turns 4 into "4 parejas".
  return [ending](int value) { return QString::number(value) + ending; };
}

ValueDropDown *dropDown(const QString &label, const QList<ValueDropDown::Choice> &choices,
                        const QString &objectName, QWidget *receiver,
                        const std::function<void(const QVariant &)> &picked) {
  auto *box = new ValueDropDown(label, choices);
  box->setObjectName(objectName);
  // `receiver` is the connection's context: once it is destroyed `picked` is no longer called, so
  // `picked` may capture it.
  QObject::connect(box, &ValueDropDown::valueChanged, receiver, picked);
  return box;
}

// An invalid variant gives `fallback`; a stored 0 is valid and comes back as 0.
int pickedInt(const QVariant &picked, int fallback) {
  return picked.isValid() ? picked.toInt() : fallback;
}

SwitchTile *switchTile(const QString &title, const QString &subtitle, const QString &objectName,
                       bool checked, QWidget *receiver, const std::function<void(bool)> &toggled) {
  auto *tile = new SwitchTile(title, subtitle);
  tile->setObjectName(objectName);
  // Set before connecting, so the starting state does not reach `toggled`.
  tile->setChecked(checked);
  QObject::connect(tile, &SwitchTile::toggled, receiver, toggled);
  return tile;
}

QString goldenPointStandard() {
  return QStringLiteral("En 40-40 el siguiente punto define, sin ventajas. Estándar APA.");
}

SwitchTile *goldenPointTile(const QString &subtitle, bool &flag, QWidget *owner,
                            const std::function<void()> &changed) {
  return switchTile(QStringLiteral("Punto de oro"), subtitle,
                    QStringLiteral("goldenPointSwitchTile"), flag, owner,
                    [&flag, changed](bool on) {
                      // The flag changes first, so that `changed` already reads the new value.
                      flag = on;
                      changed();
                    });
}

QWidget *modalityHeading(const QString &homeAwayLine) {
  // `homeAwayLine` follows the line break directly, so a bullet has to be part of it.
  const InfoCopy help{QStringLiteral("Modalidad: Ida vs Ida y vuelta"),
                      QStringLiteral("• Ida: cada pareja juega 1 vez contra cada rival.\n") +
                          homeAwayLine,
                      std::nullopt};
  return headingWithHint(QStringLiteral("Modalidad"), QStringLiteral("modalityHeadingLabel"),
                         new InfoHint(help, 16));
}

SegmentedButton *modalityButton(const QString &mode) {
  auto *button = new SegmentedButton({QStringLiteral("Ida"), QStringLiteral("Ida y vuelta")});
  button->setObjectName(QStringLiteral("modalitySegmentedButton"));
  button->setAccessibleName(QStringLiteral("Modalidad"));
  button->segment(0)->setIcon(materialIcon(QStringLiteral("arrow_forward")));
  button->segment(1)->setIcon(materialIcon(QStringLiteral("swap_horiz")));
  // Segment 0 is "single" and segment 1 is "home_away"; modalityAt() relies on the same order.
  button->setCurrentIndex(mode == QStringLiteral("single")      ? 0
                          : mode == QStringLiteral("home_away") ? 1
                                                                : -1);
  return button;
}

// An index other than 1 reads as "single", and so does -1, when no segment is selected.
QString modalityAt(int index) {
  return index == 1 ? QStringLiteral("home_away") : QStringLiteral("single");
}

QString thirdPlaceReminder() {
  return QStringLiteral("Recordá reservar un horario adicional para el partido del 3er puesto. "
                        "En la agenda, asignale el rótulo \"3P\".");
}

} // namespace setup_parts
