#pragma once

#include <QString>
#include <QStringList>

// The criteria that break ties in a table, by key, the first applied first.

// Every known criterion in its standard order: the default, and the list a map without one has.
QStringList allTiebreakers();
// The criterion's label, or the key itself for one the panel does not know.
QString tiebreakerLabel(const QString &key);
// The list after the entry at `from` is dropped at `to`, a position among the gaps of the list
// as it was (0 before the first entry, size() after the last), so dropping a row just below
// itself leaves the order unchanged.
QStringList reorderTiebreakers(const QStringList &list, int from, int to);
// The labels of the first two, joined by " → ", with " → …" when more follow; empty for none.
QString tiebreakersSummary(const QStringList &list);
