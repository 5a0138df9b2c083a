#pragma once

#include "models/player_records.h"
#include "models/tournament_match_records.h"
#include "models/tournament_records.h"
#include "models/tournament_standing_records.h"
#include "repositories/tournaments_repository.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

// Who the holder of a desk registration is.
enum class HolderSource { app, external };
// How the partner comes: a player of the app, a typed name, or nobody yet.
enum class AdminRegisterMode { withAppPartner, withExternalPartner, solo };

// What the sheet knows of the tournament when it opens; it does not change while it is open.
struct DeskRegistrationContext {
  QString kind{};
  std::optional<BracketOut> bracket{};
  QSet<int> takenNumbers{};
  bool hasPrice = false;

  bool isAmericano() const { return kind == u"americano"; }
  bool bracketPublished() const { return bracket && bracket->published; }
  int drawSize() const { return bracket ? bracket->drawSize.value_or(0) : 0; }
  // A pair takes its number in the draw only once the draw is published and has numbers to
  // choose among; a draw without a size offers none and so asks for none.
  bool showsPairNumbers() const { return !isAmericano() && bracketPublished() && drawSize() > 0; }
};

// What the staff entered in the sheet.
struct DeskRegistrationDraft {
  HolderSource source = HolderSource::app;
  AdminRegisterMode mode = AdminRegisterMode::withAppPartner;
  std::optional<PlayerSearchResult> holder{};
  QString holderName{};
  std::optional<PlayerSearchResult> partner{};
  QString partnerName{};
  std::optional<int> pairNumber{};
  QString paymentMethod = QStringLiteral("skip");
};

// The numbers already held: placed in the draw, or kept by a registration still active.
QSet<int> takenPairNumbers(const std::optional<BracketOut> &bracket,
                           const QList<TournamentRegistrationOut> &registrations);
bool tournamentHasPrice(const TournamentOut &tournament);
// The mode a new sheet starts in: an americano player always plays alone.
AdminRegisterMode initialRegisterMode(const QString &kind);
// The first thing missing, in the order the sheet asks for it; empty when nothing is.
QString deskRegistrationError(const DeskRegistrationDraft &draft,
                              const DeskRegistrationContext &context);
// The request for a complete draft: only the keys of the chosen holder, partner and number.
AdminRegisterInput adminRegisterInput(const DeskRegistrationDraft &draft,
                                      const DeskRegistrationContext &context);
