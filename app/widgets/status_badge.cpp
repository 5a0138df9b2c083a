/*
 * Builds a status pill by laying the caller's metrics over the theme's status preset, and lets
 * label, colour and dot be replaced together later.
 */
#include "widgets/status_badge.h"

namespace {

// Starts from the preset, so a pill field not copied here keeps the theme's value.
PillMetrics pillMetrics(const StatusBadgeMetrics &metrics) {
  PillMetrics pill = theme::pills::status;
  pill.height = metrics.height;
  pill.paddingX = metrics.paddingX;
  pill.dot = metrics.dot;
  pill.gap = metrics.gap;
  pill.tint = metrics.tint;
  return pill;
}

} // namespace

StatusBadge::StatusBadge(const QString &label, const QColor &color, bool dot,
                         const StatusBadgeMetrics &metrics, QWidget *parent)
    : Pill(label, color, pillMetrics(metrics), parent) {
  setObjectName(QStringLiteral("statusBadge"));
  setDot(dot);
}

void StatusBadge::setValues(const QString &label, const QColor &color, bool dot) {
  setColor(color);
  setDot(dot);
  setText(label);
}
