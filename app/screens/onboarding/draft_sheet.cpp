#include "screens/onboarding/draft_sheet.h"

#include "widgets/bottom_sheet.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Asks for the whole height of its content, so that the sheet grows to it and only scrolls
// when the window is shorter.
class FittingScrollArea : public QScrollArea {
public:
  QSize sizeHint() const override {
    const QSize content = widget() ? widget()->sizeHint() : QSize();
    return content + QSize(2 * frameWidth(), 2 * frameWidth());
  }
};

} // namespace

QCoro::Task<QVariant> showDraftSheet(QWidget *anchor, QString title,
                                     std::function<QWidget *(const DraftSheetFinish &)> build) {
  const auto fill = [&title, &build](BottomSheet &sheet) {
    sheet.setTitle(title);
    // The content is the sheet's own child, so it can only finish while the sheet is there.
    BottomSheet *target = &sheet;
    QWidget *content = build([target](const QVariant &result) { target->finish(result); });
    auto *scroll = new FittingScrollArea();
    scroll->setObjectName(QStringLiteral("draftSheetScrollArea"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(content);
    sheet.contentLayout()->addWidget(scroll);
  };
  QCoro::Task<QVariant> showing = showBottomSheet(anchor, fill);
  QVariant result = co_await std::move(showing);
  co_return result;
}
