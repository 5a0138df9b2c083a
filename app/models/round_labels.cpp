/*
 * Turns match labels, round names and phase keys into Spanish display text by testing known
 * patterns in order and handing back the input when none fits. Both friendlyRoundLabel and
 * phaseDisplayLabel leave the naming of a round to roundDisplayName, so a round reads the same in
 * either. The only shared state is the compiled patterns, built once on first use.
 */
#include "models/round_labels.h"

#include <QRegularExpression>

QString friendlyRoundLabel(const std::optional<QString> &label) {
  if (!label || label->isEmpty()) {
    return {};
  }
  const QString trimmed = label->trimmed();
  const QString lower = trimmed.toLower();
  // Third place is settled first because the round pattern further down has no "3p" alternative.
  if (lower == u"3p" || lower.startsWith(u"3p-") || lower == u"po-3p") {
    return QStringLiteral("3er puesto");
  }
  static const QRegularExpression group(QStringLiteral("^G([A-Z]+)-F(\\d+)-P(\\d+)$"),
                                        QRegularExpression::CaseInsensitiveOption);
  if (const QRegularExpressionMatch match = group.match(trimmed); match.hasMatch()) {
    return QStringLiteral("Grupo ") + match.captured(1) + QStringLiteral(" · Fecha ") +
           match.captured(2) + QStringLiteral(" · P") + match.captured(3);
  }
  static const QRegularExpression playoff(QStringLiteral("^PO-(.+)$"),
                                          QRegularExpression::CaseInsensitiveOption);
  // The "PO-" prefix is optional: "PO-Semi-2" leaves "Semi-2" and a bare "Semi-2" stays whole, so
  // both end as "Semifinal 2".
  QString rest = trimmed;
  if (const QRegularExpressionMatch match = playoff.match(trimmed); match.hasMatch()) {
    rest = match.captured(1);
  }
  static const QRegularExpression round(
      QStringLiteral("^(final|semi|4tos|8vos|16vos|32vos)(?:-(\\d+))?$"),
      QRegularExpression::CaseInsensitiveOption);
  if (const QRegularExpressionMatch match = round.match(rest); match.hasMatch()) {
    const QString name = roundDisplayName(match.captured(1));
    return match.captured(2).isEmpty() ? name : name + QLatin1Char(' ') + match.captured(2);
  }
  // Returns the label as given, not the trimmed copy, so unknown labels keep their spaces and
  // case.
  return *label;
}

QString roundDisplayName(const QString &name) {
  const QString lower = name.toLower();
  if (lower == u"final") {
    return QStringLiteral("Final");
  }
  if (lower == u"semi") {
    return QStringLiteral("Semifinal");
  }
  if (lower == u"4tos") {
    return QStringLiteral("Cuartos");
  }
  if (lower == u"8vos") {
    return QStringLiteral("Octavos");
  }
  if (lower == u"16vos") {
    return QStringLiteral("Dieciseisavos");
  }
  // Needed for phase keys such as "po:3p"; friendlyRoundLabel deals with third place before it
  // gets here.
  if (lower == u"3p") {
    return QStringLiteral("3er puesto");
  }
  return name;
}

QString phaseDisplayLabel(const QString &phaseKey) {
  // Unlike the label patterns, phase keys are matched with case: "grupos:f2" fits, "Grupos:F2"
  // does not.
  static const QRegularExpression groups(QStringLiteral("^grupos:f(\\d+)$"));
  if (const QRegularExpressionMatch match = groups.match(phaseKey); match.hasMatch()) {
    return QStringLiteral("Grupos · Fecha ") + match.captured(1);
  }
  if (phaseKey.startsWith(u"po:")) {
    return roundDisplayName(phaseKey.mid(3));
  }
  if (phaseKey.startsWith(u"fecha:")) {
    return QStringLiteral("Fecha ") + phaseKey.mid(6);
  }
  if (phaseKey.startsWith(u"ronda:")) {
    return QStringLiteral("Ronda ") + phaseKey.mid(6);
  }
  return phaseKey;
}
