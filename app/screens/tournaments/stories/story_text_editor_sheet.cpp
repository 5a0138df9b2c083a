/*
 * Builds a bottom sheet with a scrolling column of text fields, one per zone, and waits until it
 * is dismissed. Edits leave it one keystroke at a time through the `changed` callback, each with
 * the key of the zone its field was made for. The scroll area's height is capped from the anchor's
 * window, measured before the sheet is built.
 */
#include "screens/tournaments/stories/story_text_editor_sheet.h"

#include "core/theme/theme_tokens.h"
#include "widgets/bottom_sheet.h"
#include "widgets/text_field.h"

#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// A window 1000 high gives 700, from which two app bar heights are then taken.
constexpr double sheetHeightShare = 0.7;

} // namespace

QCoro::Task<QVariant> showStoryTextEditor(QWidget *anchor, QList<TextZone> zones, StoryTexts texts,
                                          std::function<void(QString, QString)> changed) {
  // Measured once, so resizing the window later does not move the cap; without a window 720 is
  // used.
  const int windowHeight = anchor && anchor->window() ? anchor->window()->height() : 720;
  const std::function<void(BottomSheet &)> build = [zones, texts, changed,
                                                    windowHeight](BottomSheet &sheet) {
    sheet.setObjectName(QStringLiteral("storyTextEditorSheet"));
    sheet.setTitle(QStringLiteral("Editar textos"));
    auto *fields = new QWidget();
    auto *column = new QVBoxLayout(fields);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(theme::spacing::md);
    for (const TextZone &zone : zones) {
      auto *field = new TextField(zone.label);
      field->setObjectName(QStringLiteral("storyText_") + zone.key);
      field->setAccessibleName(zone.label);
      const auto found = texts.constFind(zone.key);
      // Only a missing key falls back to the sample: an entry that is present but empty leaves the
      // field empty.
      field->setText(found != texts.constEnd() ? *found : zone.sampleText);
      // textEdited reports typing but not setText() from code. The key is copied into the handler
      // because the loop's `zone` is gone by the time someone types.
      QObject::connect(field->lineEdit(), &QLineEdit::textEdited, field,
                       [changed, key = zone.key](const QString &text) { changed(key, text); });
      column->addWidget(field);
    }
    column->addStretch(1);
    auto *scroll = new QScrollArea();
    scroll->setObjectName(QStringLiteral("storyTextEditorScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(fields);
    // With the handle and the title, the sheet keeps within 70% of the window.
    scroll->setMaximumHeight(int(windowHeight * sheetHeightShare) - 2 * theme::sizes::appBarHeight);
    sheet.contentLayout()->addWidget(scroll);
  };
  QCoro::Task<QVariant> shown = showBottomSheet(anchor, build);
  co_return co_await std::move(shown);
}
