/*
 * Checks typed text against a pattern, letting empty text through.
 */
#include "screens/settings/typed_text_check.h"

std::optional<QString> unlessWhollyMatching(const QString &text, const QRegularExpression &whole,
                                            const QString &problem) {
  const QString typed = text.trimmed();
  // hasMatch() also accepts a partial match, so the pattern must carry its own anchors.
  if (typed.isEmpty() || whole.match(typed).hasMatch()) {
    return std::nullopt;
  }
  return problem;
}
