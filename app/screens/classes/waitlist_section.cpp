/*
 * Shows the waiting players as keyed rows below a heading that counts them. The constructor builds
 * an empty, hidden section, and each update sets the visibility, the count and the rows from one
 * list.
 */
#include "screens/classes/waitlist_section.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_tokens.h"
#include "screens/classes/classes_style.h"
#include "widgets/list_tile_card.h"

#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Used both when a row is made and when a kept row gets a newer entry, so both read the same. An
// entry without a name reads "Jugador".
void showEntry(ListTileCard *card, const WaitlistEntryOut &entry) {
  card->setTexts(entry.userName.value_or(QStringLiteral("Jugador")),
                 QStringLiteral("Le avisamos si se libera un lugar"));
}

} // namespace

WaitlistSection::WaitlistSection(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("waitlistSection"));
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, theme::spacing::lg, 0, 0);
  column->setSpacing(theme::spacing::sm);
  heading_ = new QLabel(this);
  heading_->setObjectName(QStringLiteral("waitlistHeadingLabel"));
  setTextStyle(heading_, theme::TextStyle::titleMedium);
  column->addWidget(heading_);
  rows_ = new QVBoxLayout();
  rows_->setSpacing(6);
  column->addLayout(rows_);
  list_ = std::make_unique<KeyedList<WaitlistEntryOut, ListTileCard>>(
      rows_, [](const WaitlistEntryOut &entry) { return entry.id; },
      [this](const WaitlistEntryOut &entry) {
        auto *card =
            new ListTileCard(QStringLiteral("notifications"),
                             theme::color(classes_style::freePlaces), QString(), nullptr, this);
        card->setObjectName(QStringLiteral("waitlistRow"));
        // A waiting player is only shown here: the row offers nothing.
        card->deleteButton()->hide();
        showEntry(card, entry);
        return card;
      },
      showEntry);
  // Nothing shows until the first update that brings an entry.
  hide();
}

void WaitlistSection::update(const QList<WaitlistEntryOut> &entries) {
  // Without entries the heading goes too, so its "(0)" is not seen; three entries read "Lista de
  // espera (3)".
  setVisible(!entries.isEmpty());
  heading_->setText(QStringLiteral("Lista de espera (") + QString::number(entries.size()) +
                    QLatin1Char(')'));
  list_->setItems(entries);
}
