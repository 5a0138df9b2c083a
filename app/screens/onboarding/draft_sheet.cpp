/*
 * Wraps content made by the caller in a scroll area inside a bottom sheet, and waits for the
 * sheet's result. The content closes the sheet through the finish function it is given.
 */
#include "screens/onboarding/draft_sheet.h"

#include "widgets/bottom_sheet.h"
#include "widgets/fitting_scroll_area.h"

#include <QVBoxLayout>

QCoro::Task<QVariant> showDraftSheet(QWidget *anchor, QString title,
                                     std::function<QWidget *(const DraftSheetFinish &)> build) {
  // Capturing by reference works because title and build are parameters held in the coroutine's
  // frame, which lasts until the sheet has returned its result.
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
