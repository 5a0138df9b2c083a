#pragma once

#include <QFontMetricsF>
#include <QString>
#include <QStringList>

// A match block's label in the lines it has room for: whole words wrapped, the first line
// beside the block's edit icon (`firstWidth`), the others across it (`width`). A label that
// needs more than `maxLines` lines ends its last line on a whole word and "…", so "Grupo A ·
// Fecha 1 · P1" in one short line reads "Grupo A…"; a single word wider than its line is cut
// inside it, as nothing shorter can stand for it.
QStringList blockLabelLines(const QString &label, const QFontMetricsF &metrics, double firstWidth,
                            double width, int maxLines);
