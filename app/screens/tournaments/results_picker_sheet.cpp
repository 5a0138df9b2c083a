/*
 * Asks in a bottom sheet where results should go: to a tournament made on the spot or to one of
 * the candidates. pickResultsTarget() builds the sheet's content through a callback, opens it and
 * suspends until it closes. Both the quick row and the list answer through the sheet's finish(),
 * one with the fixed text of resultsQuickChoice(), the other with a tournament's id, and that
 * value is what the coroutine returns.
 */
#include "screens/tournaments/results_picker_sheet.h"

#include "core/theme/app_theme.h"
#include "core/theme/style_role.h"
#include "core/theme/theme_tokens.h"
#include "screens/tournaments/setup_parts.h"
#include "screens/tournaments/tournaments_list_delegate.h"
#include "widgets/bottom_sheet.h"
#include "widgets/card_frame.h"
#include "widgets/icon_label.h"
#include "widgets/kit_list_model.h"
#include "widgets/kit_list_view.h"
#include "widgets/tap_scale.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <functional>

namespace {

// Multiplied by the number of rows to size the list, so it has to agree with the height the
// delegate gives a row; otherwise a short list would cut its last row or leave a gap.
constexpr int rowHeight = 84 + theme::spacing::sm;

// Builds the tappable card without a parent; the layout it is added to takes it over. The
// accessible name is set on the outer tap widget, which is the one returned.
QWidget *quickRow(const std::function<void()> &onTap) {
  CardMetrics look;
  look.background = theme::color(theme::colors::successTint);
  look.radius = theme::radii::listTile;
  look.padding = QMargins(12, 12, 12, 12);
  auto *card = new CardFrame(look);
  auto *row = new QHBoxLayout(card);
  row->addWidget(new IconLabel(QStringLiteral("add_circle"), theme::sizes::icon,
                               theme::color(theme::colors::primary)),
                 0, Qt::AlignVCenter);
  auto *texts = new QVBoxLayout();
  texts->addWidget(setup_parts::heading(QStringLiteral("Armar torneo rápido + cargar resultados"),
                                        QStringLiteral("quickTournamentTitleLabel")));
  texts->addWidget(setup_parts::mutedLine(
      QStringLiteral("Elegí formato, sumá las parejas (jugadores del sistema o nombres libres) y "
                     "cargá resultados."),
      QStringLiteral("quickTournamentSubtitleLabel")));
  // The stretch gives the texts all the spare width and keeps the chevron at the far edge.
  row->addLayout(texts, 1);
  row->addWidget(new IconLabel(QStringLiteral("chevron_right"), theme::sizes::icon,
                               theme::color(theme::colors::hint)),
                 0, Qt::AlignVCenter);
  auto *tap = new TapScale(card, onTap);
  tap->setObjectName(QStringLiteral("quickTournamentRow"));
  tap->setAccessibleName(QStringLiteral("Armar torneo rápido + cargar resultados"));
  tap->setCursor(Qt::PointingHandCursor);
  return tap;
}

} // namespace

// Shares one answer channel with the tournament ids, so it must stay a text that no id can equal.
// Callers compare with this function rather than with a literal.
QString resultsQuickChoice() {
  return QStringLiteral("quick-create");
}

// The candidates come by value because the coroutine outlives the call that started it; the
// callback holds its own copy as well.
QCoro::Task<QVariant> pickResultsTarget(QWidget *anchor, QList<TournamentOut> candidates) {
  // Without an anchor the height counts as 720, which caps the list at 288.
  const int windowHeight = anchor && anchor->window() ? anchor->window()->height() : 720;
  const std::function<void(BottomSheet &)> build = [candidates, windowHeight](BottomSheet &sheet) {
    sheet.setObjectName(QStringLiteral("loadResultsSheet"));
    sheet.setTitle(QStringLiteral("Cargar resultados"));
    QVBoxLayout *content = sheet.contentLayout();
    content->addWidget(setup_parts::mutedLine(
        candidates.isEmpty()
            ? QStringLiteral("No hay torneos creados. Armá uno rápido cargando jugadores y "
                             "resultados de un torneo que ya jugaron.")
            : QStringLiteral("Elegí un torneo existente para cargar partidos, o creá uno nuevo "
                             "cargando solo los resultados."),
        QStringLiteral("loadResultsIntroLabel")));
    // Its buttons live in the sheet and call only while it is there.
    BottomSheet *owner = &sheet;
    content->addWidget(quickRow([owner] { owner->finish(resultsQuickChoice()); }));
    // With no candidates the sheet ends at the quick row, without a heading over an empty list.
    if (candidates.isEmpty()) {
      return;
    }
    content->addWidget(setup_parts::heading(QStringLiteral("O elegí un torneo existente"),
                                            QStringLiteral("existingTournamentsHeading")));
    auto *list = new KitListView();
    list->setObjectName(QStringLiteral("resultsTournamentsList"));
    list->setAccessibleName(QStringLiteral("Torneos"));
    list->setItemDelegate(new TournamentsListDelegate(TournamentsListDelegate::Look::picker, list));
    QList<KitListRow> rows;
    for (const TournamentOut &tournament : candidates) {
      // The row's id is the tournament's own, so the id that itemActivated hands over can serve as
      // the answer unchanged.
      rows.append({tournament.id, KitListRow::Kind::item,
                   QVariant::fromValue(TournamentCardValues{tournament, tournament.status})});
    }
    list->rows()->setRows(rows);
    // At most four tenths of the window, scrolling beyond.
    list->setFixedHeight(std::min(int(rows.size()) * rowHeight, windowHeight * 4 / 10));
    // The sheet is the connection's context, so the connection ends with it and `owner` is not
    // used afterwards.
    QObject::connect(list, &KitListView::itemActivated, &sheet,
                     [owner](const QString &id) { owner->finish(id); });
    content->addWidget(list);
  };
  // The callback and the task are locals of the coroutine, so both stay alive in its frame while
  // the sheet is open.
  QCoro::Task<QVariant> shown = showBottomSheet(anchor, build);
  co_return co_await std::move(shown);
}
