#include "screens/today/today_panel.h"

#include "widgets/section_title.h"

#include <QVBoxLayout>

namespace {

CardMetrics panelMetrics(const QMargins &inset) {
  CardMetrics metrics;
  metrics.padding = inset;
  return metrics;
}

} // namespace

TodayPanel::TodayPanel(QWidget *parent, const QMargins &inset)
    : CardFrame(panelMetrics(inset), parent), column_(new QVBoxLayout(this)) {
  column_->setSpacing(8);
}

TodaySectionFrame::TodaySectionFrame(const QString &objectName, const QString &iconName,
                                     const QString &title, QWidget *parent)
    : TodayPanel(parent) {
  setObjectName(objectName);
  column()->addWidget(new SectionTitle(iconName, title, nullptr, this));
}
