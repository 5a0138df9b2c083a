/*
 * Builds one flat list of drop-down entries in which two headings separate the popular numbers
 * from the others.
 */
#include "screens/tournaments/popular_choices.h"

QList<ValueDropDown::Choice> withPopularSection(const std::function<QString(int)> &label,
                                                const QList<int> &others,
                                                const QList<int> &popular) {
  QList<ValueDropDown::Choice> choices;
  // A heading carries an empty QVariant instead of a number.
  choices.append({QVariant(), QStringLiteral("Populares"), true});
  for (int value : popular) {
    choices.append({value, label(value)});
  }
  choices.append({QVariant(), QStringLiteral("Otros"), true});
  // The two lists are not compared, so a number in both appears twice.
  for (int value : others) {
    choices.append({value, label(value)});
  }
  return choices;
}
