#include "screens/tournaments/agenda/agenda_block_label.h"

#include <QList>
#include <QRegularExpression>

#include <algorithm>

namespace {

const QString blockEllipsis = QStringLiteral("…");

// A separator ("·", "–") stays at the end of the word before it: no line starts with one, and
// the words up to it are one part of the label.
QStringList labelWords(const QString &label) {
  static const QRegularExpression separator(QStringLiteral("^[·–\\-]$"));
  QStringList words;
  for (const QString &word : label.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    if (!words.isEmpty() && separator.match(word).hasMatch()) {
      words.last() += QLatin1Char(' ') + word;
    } else {
      words << word;
    }
  }
  return words;
}

// The words kept on a line that is cut, without a separator left dangling before "…".
QString cutLine(QStringList kept) {
  QString text = kept.join(QLatin1Char(' '));
  static const QRegularExpression trailing(QStringLiteral("\\s+[·–\\-]$"));
  text.remove(trailing);
  return text + blockEllipsis;
}

bool endsAPart(const QString &word) {
  return word.endsWith(u'·') || word.endsWith(u'–') || word.endsWith(u'-');
}

// A line that stops inside a part of the label ("Fecha" of "Fecha 1") gives that part to the
// next line, or to the ellipsis, when an earlier part of the label ends on it.
void backToWholeParts(QStringList &kept) {
  qsizetype keep = kept.size();
  while (keep > 0 && !endsAPart(kept.at(keep - 1))) {
    --keep;
  }
  if (keep > 0) {
    kept = kept.mid(0, keep);
  }
}

} // namespace

QStringList blockLabelLines(const QString &label, const QFontMetricsF &metrics, double firstWidth,
                            double width, int maxLines) {
  const QStringList words = labelWords(label);
  const auto roomOf = [&](qsizetype line) { return line == 0 ? firstWidth : width; };
  QList<QStringList> lineWords;
  QStringList lines;
  qsizetype next = 0;
  while (next < words.size() && lines.size() < std::max(1, maxLines)) {
    const double room = roomOf(lines.size());
    QStringList kept;
    while (next < words.size()) {
      QStringList tried = kept;
      tried << words.at(next);
      if (metrics.horizontalAdvance(tried.join(QLatin1Char(' '))) > room) {
        break;
      }
      kept = tried;
      ++next;
    }
    if (next < words.size() && !kept.isEmpty()) {
      const qsizetype whole = kept.size();
      backToWholeParts(kept);
      next -= whole - kept.size();
    }
    if (kept.isEmpty()) {
      kept << words.at(next++);
      lines << metrics.elidedText(kept.first(), Qt::ElideRight, room);
    } else {
      lines << kept.join(QLatin1Char(' '));
    }
    lineWords << kept;
  }
  if (next < words.size() && !lines.isEmpty()) {
    const double room = roomOf(lines.size() - 1);
    QStringList kept = lineWords.last();
    while (!kept.isEmpty() && metrics.horizontalAdvance(cutLine(kept)) > room) {
      kept.removeLast();
    }
    backToWholeParts(kept);
    lines.last() =
        kept.isEmpty()
            ? metrics.elidedText((lineWords.last() + words.mid(next)).join(QLatin1Char(' ')),
                                 Qt::ElideRight, room)
            : cutLine(kept);
  }
  return lines;
}
