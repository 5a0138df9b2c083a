/*
 * Lists the tournament kinds as cards and opens the creation form of the one that is tapped. The
 * constructor builds the whole screen once from kTournamentKinds, and nothing on it changes
 * afterwards, so render() has no work to do. Each card is a passive body from kindCardBody()
 * wrapped in a TapScale, whose callback passes the kind's value to open().
 */
#include "screens/tournaments/tournament_type_picker_screen.h"

#include "core/theme/app_theme.h"
#include "core/theme/style_role.h"
#include "core/theme/theme_tokens.h"
#include "screens/common/open_on_top.h"
#include "screens/tournaments/tournament_kinds.h"
#include "screens/tournaments/tournaments_routes.h"
#include "widgets/card_frame.h"
#include "widgets/icon_badge.h"
#include "widgets/icon_label.h"
#include "widgets/page.h"
#include "widgets/tap_scale.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Returns a label without a parent; the layout it is added to gives it one. Wrapping lets long
// texts grow downwards instead of widening the page.
QLabel *wrapped(const QString &text, const QString &objectName, theme::TextStyle style) {
  auto *label = new QLabel(text);
  label->setObjectName(objectName);
  label->setWordWrap(true);
  setTextStyle(label, style);
  return label;
}

// Builds only the look of a card and connects nothing; the tap belongs to the wrapper. The object
// names inside are the same in every card, so a lookup has to start from one card, found by its
// own name.
QWidget *kindCardBody(const TournamentKindInfo &kind) {
  CardMetrics look = CardMetrics::section(16);
  look.shadowOffsetY = 2;
  look.shadowBlur = 8;
  auto *card = new CardFrame(look);
  auto *row = new QHBoxLayout(card);
  row->setSpacing(theme::spacing::md);
  row->addWidget(new IconBadge(kind.icon, theme::color(theme::colors::primary), 44), 0,
                 Qt::AlignVCenter);
  auto *texts = new QVBoxLayout();
  texts->setSpacing(theme::spacing::xs);
  QLabel *label = wrapped(kind.label, QStringLiteral("kindLabel"), theme::TextStyle::titleMedium);
  texts->addWidget(label);
  QLabel *description = wrapped(kind.description, QStringLiteral("kindDescriptionLabel"),
                                theme::TextStyle::bodySmall);
  setStyleRole(description, theme::StyleRole::helper);
  texts->addWidget(description);
  // The labels were added while this inner layout had no widget; joining the card's row makes the
  // card their parent. The stretch gives the texts the width left between the badge and the arrow.
  row->addLayout(texts, 1);
  row->addWidget(new IconLabel(QStringLiteral("chevron_right"), theme::sizes::smallIcon,
                               theme::color(theme::colors::secondaryText)),
                 0, Qt::AlignVCenter);
  return card;
}

} // namespace

TournamentTypePickerScreen::TournamentTypePickerScreen(QWidget *parent) : Screen(parent) {
  setObjectName(QStringLiteral("tournamentTypePickerScreen"));
  // Nothing here loads: the kinds are the panel's own, so F5 has nothing to read again.
  auto *page = new Page(this, body(), ref(),
                        PageSpec{.kind = PageKind::detail,
                                 .name = QStringLiteral("tournamentTypePicker"),
                                 .title = QStringLiteral("Nuevo torneo"),
                                 .maxWidth = theme::sizes::formMaxWidth});
  QVBoxLayout *column = page->column();
  column->setSpacing(theme::spacing::sm);
  column->addWidget(wrapped(QStringLiteral("¿Qué tipo de torneo querés crear?"),
                            QStringLiteral("pickerHeadingLabel"), theme::TextStyle::headlineSmall));
  QLabel *line = wrapped(QStringLiteral("Elegí el formato y después completamos los detalles."),
                         QStringLiteral("pickerSubtitleLabel"), theme::TextStyle::bodyMedium);
  setStyleRole(line, theme::StyleRole::helper);
  column->addWidget(line);
  column->addSpacing(theme::spacing::sm);
  // Every kind in the table gets a card, in table order, so cards_ has that order too. A kind
  // added to the table appears here without further changes, and its route has to accept the new
  // value.
  for (const TournamentKindInfo &kind : kTournamentKinds) {
    // The kind's value is copied into the callback, which runs long after the loop has ended.
    auto *card = new TapScale(kindCardBody(kind), [this, value = kind.value] { open(value); });
    card->setObjectName(QStringLiteral("kindCard_") + kind.value);
    // The accessible name is the label alone, without the description.
    card->setAccessibleName(kind.label);
    card->setCursor(Qt::PointingHandCursor);
    cards_.append(card);
    column->addWidget(card);
  }
  column->addStretch(1);
  page->showSections(false);
}

void TournamentTypePickerScreen::open(const QString &kind) {
  openOnTop(this, routes::newTournamentOfKind(kind));
}
