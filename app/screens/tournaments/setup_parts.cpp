#include "screens/tournaments/setup_parts.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_tokens.h"

#include <QHBoxLayout>
#include <QLabel>

namespace setup_parts {

QLabel *heading(const QString &text, const QString &objectName) {
  auto *label = new QLabel(text);
  label->setObjectName(objectName);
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
    label->setMaximumHeight(label->fontMetrics().lineSpacing() * lines);
  }
  return label;
}

QWidget *withTrailing(QWidget *widget, QWidget *trailing) {
  auto *row = new QWidget();
  auto *layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(theme::spacing::xs);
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
  layout->addStretch(1);
  return row;
}

QList<ValueDropDown::Choice> numberChoices(const QList<int> &values,
                                           const std::function<QString(int)> &label) {
  QList<ValueDropDown::Choice> choices;
  for (int value : values) {
    choices.append({value, label(value)});
  }
  return choices;
}

std::function<QString(int)> numberThen(const QString &ending) {
  return [ending](int value) { return QString::number(value) + ending; };
}

ValueDropDown *dropDown(const QString &label, const QList<ValueDropDown::Choice> &choices,
                        const QString &objectName, QWidget *receiver,
                        const std::function<void(const QVariant &)> &picked) {
  auto *box = new ValueDropDown(label, choices);
  box->setObjectName(objectName);
  QObject::connect(box, &ValueDropDown::valueChanged, receiver, picked);
  return box;
}

QString thirdPlaceReminder() {
  return QStringLiteral("Recordá reservar un horario adicional para el partido del 3er puesto. "
                        "En la agenda, asignale el rótulo \"3P\".");
}

} // namespace setup_parts
