#pragma once

#include "widgets/dashboard_style.h"
#include "widgets/pill.h"

// A state as the kit's pill: an optional dot and the label in bold, never squeezed.
class StatusBadge : public Pill {
  Q_OBJECT
public:
  StatusBadge(const QString &label, const QColor &color, bool dot = false,
              const StatusBadgeMetrics &metrics = StatusBadgeMetrics(), QWidget *parent = nullptr);

  void setValues(const QString &label, const QColor &color, bool dot);
  QString label() const { return text(); }
};
