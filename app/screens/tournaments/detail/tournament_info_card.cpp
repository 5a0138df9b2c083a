/*
 * Shows a tournament as label and value lines, a list of prizes and a publish button kept for
 * drafts. The constructor makes the lines once and update() rewrites them by index through
 * setLine(), hiding those that don't apply, while the prize rows are thrown away and built anew
 * each time. A click goes out through onPublish_, and the busy flag given to update() disables the
 * button.
 */
#include "screens/tournaments/detail/tournament_info_card.h"

#include "core/format/money_format.h"
#include "core/theme/app_theme.h"
#include "core/theme/pill_metrics.h"
#include "core/theme/tournament_colors.h"
#include "models/tournament_records.h"
#include "screens/tournaments/detail/page_section_card.h"
#include "screens/tournaments/tournament_kinds.h"
#include "widgets/material_button.h"
#include "widgets/pill.h"
#include "widgets/tap_scale.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Must stay one above the highest index update() passes to setLine(), now 10; the index is also
// the line's place from top to bottom.
constexpr int lineCount = 11;

// Empty for a missing date; otherwise in the local time zone, so 18:30 UTC reads 20:30 at UTC+2.
QString dateText(const std::optional<QDateTime> &value) {
  return value ? value->toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm")) : QString();
}

} // namespace

// Drops the cents by integer division, which rounds toward zero: 1999 gives 19 and -250 gives -2.
// The digits are grouped without the sign, which then goes between the currency and the number, as
// in "EUR -2".
QString tournamentPrice(qint64 cents, const QString &currency) {
  const qint64 units = cents / 100;
  const QString digits = groupThousands(QString::number(units < 0 ? -units : units));
  return currency + QLatin1Char(' ') + (units < 0 ? QStringLiteral("-") : QString()) + digits;
}

TournamentInfoCard::TournamentInfoCard(QWidget *parent)
    : QWidget(parent), prizesTitle_(new QLabel(QStringLiteral("Premios"))),
      prizes_(new QVBoxLayout()), publishRow_(nullptr),
      publish_(filledButton(QStringLiteral("Publicar torneo"), QStringLiteral("publishButton"))) {
  setObjectName(QStringLiteral("tournamentInfoCard"));
  QVBoxLayout *column =
      pageSectionCard(this, QStringLiteral("info"), QStringLiteral("Detalles"), theme::spacing::sm);
  QWidget *inside = column->parentWidget();
  for (int index = 0; index < lineCount; ++index) {
    auto *row = new QWidget(inside);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    auto *label = new QLabel(row);
    setMuted(label);
    auto *value = new QLabel(row);
    value->setTextFormat(Qt::PlainText);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    value->setWordWrap(true);
    line->addWidget(label);
    line->addWidget(value, 1);
    column->addWidget(row);
    lines_.append(Line{row, label, value});
  }
  setTextStyle(prizesTitle_, theme::TextStyle::titleSmall);
  column->addWidget(prizesTitle_);
  prizes_->setSpacing(theme::spacing::xs);
  column->addLayout(prizes_);
  publish_->setIconName(QStringLiteral("campaign"));
  publish_->setAccessibleName(publish_->text());
  connect(publish_, &QPushButton::clicked, this, [this] {
    // Looked up at click time, so onPublish_ may be set after construction; with none set, a click
    // does nothing.
    if (onPublish_) {
      onPublish_();
    }
  });
  // Made here and not in the initializer list because it needs inside as its parent.
  publishRow_ = new TapScale(publish_, {}, inside);
  column->addWidget(publishRow_);
}

void TournamentInfoCard::setLine(int index, const QString &label, const QString &value,
                                 bool shown) {
  const Line &line = lines_[index];
  line.label->setText(label);
  line.value->setText(value);
  line.row->setVisible(shown);
}

void TournamentInfoCard::update(const TournamentOut &tournament, bool busy) {
  const bool americano = tournament.kind == u"americano";
  const QString kind = tournamentDisplayName(tournament.kind, tournament.settings);
  setLine(0, QStringLiteral("Tipo"), kind, true);
  setLine(1, QStringLiteral("Categorías"),
          QString::number(tournament.minCategoryLevel) + QStringLiteral(" - ") +
              QString::number(tournament.maxCategoryLevel),
          true);
  setLine(2, QStringLiteral("Género"), tournament.genderType.value_or(QStringLiteral("Mixto")),
          true);
  setLine(3, QStringLiteral("Inicio"), dateText(tournament.startsAt),
          tournament.startsAt.has_value());
  setLine(4, QStringLiteral("Fin"), dateText(tournament.endsAt), tournament.endsAt.has_value());
  setLine(5, QStringLiteral("Cierre inscripciones"), dateText(tournament.inscriptionDeadline),
          tournament.inscriptionDeadline.has_value());
  setLine(6, americano ? QStringLiteral("Máx. jugadores") : QStringLiteral("Máx. parejas"),
          tournament.maxPairs ? QString::number(*tournament.maxPairs) : QString(),
          tournament.maxPairs.has_value());
  setLine(7, QStringLiteral("Inscripción individual"),
          tournament.allowSoloRegistration ? QStringLiteral("Sí") : QStringLiteral("No"),
          !americano);
  setLine(8, QStringLiteral("Duración partidos"),
          QString::number(tournament.matchDurationMinutes) + QStringLiteral(" min"), true);
  // An americano hides this line even if a pair price is set. The price is tested apart from the
  // shown flag because both arguments are evaluated, and an absent price must not be dereferenced.
  setLine(9, QStringLiteral("Precio pareja"),
          tournament.pricePerPairCents
              ? tournamentPrice(*tournament.pricePerPairCents, tournament.currency)
              : QString(),
          !americano && tournament.pricePerPairCents.has_value());
  setLine(10, americano ? QStringLiteral("Precio jugador") : QStringLiteral("Precio individual"),
          tournament.pricePerPlayerCents
              ? tournamentPrice(*tournament.pricePerPlayerCents, tournament.currency)
              : QString(),
          tournament.pricePerPlayerCents.has_value());

  // Deleting a layout item leaves its widget alive, so both are freed; deleteLater() puts off the
  // widget's end until the event loop runs. Without this loop, each update would add its prizes
  // below the previous ones.
  while (QLayoutItem *item = prizes_->takeAt(0)) {
    if (QWidget *gone = item->widget()) {
      gone->deleteLater();
    }
    delete item;
  }
  prizesTitle_->setVisible(!tournament.prizes.isEmpty());
  for (const TournamentPrize &prize : tournament.prizes) {
    auto *row = new QWidget();
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(theme::spacing::sm);
    line->addWidget(new Pill(QString::number(prize.placement) + QStringLiteral("°"),
                             theme::color(theme::tournament::prizeBadge), theme::pills::status,
                             row));
    auto *text = new QLabel(prize.description, row);
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    line->addWidget(text, 1);
    prizes_->addWidget(row);
  }

  // Hides the wrapper, which is what the column lays out, and the button goes with it; busy leaves
  // the button in place but unclickable.
  publishRow_->setVisible(tournament.status == u"draft");
  publish_->setEnabled(!busy);
}

QStringList TournamentInfoCard::lines() const {
  QStringList shown;
  for (const Line &line : lines_) {
    // isHidden() reflects what setLine() asked for, while isVisible() would be false for all lines
    // until the card is on screen. An entry reads like "Duración partidos: 90 min"; prizes are not
    // included.
    if (!line.row->isHidden()) {
      shown << line.label->text() + QStringLiteral(": ") + line.value->text();
    }
  }
  return shown;
}
