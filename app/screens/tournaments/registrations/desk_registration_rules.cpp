/*
 * Holds the decisions behind a desk registration, free of widgets: the values a sheet opens with,
 * what is still missing from a draft, and the request made from it. deskRegistrationError() has to
 * return empty before adminRegisterInput() is used, since the latter leaves missing parts unset
 * without complaint. Both branch on the same source, mode and context, so a new rule usually
 * belongs in both.
 */
#include "screens/tournaments/registrations/desk_registration_rules.h"

// Merges two sources into a set, so a number found in both appears once. The draw's numbers count
// whether or not it is published.
QSet<int> takenPairNumbers(const std::optional<BracketOut> &bracket,
                           const QList<TournamentRegistrationOut> &registrations) {
  QSet<int> taken;
  if (bracket) {
    for (const int number : bracket->takenPairNumbers()) {
      taken.insert(number);
    }
  }
  for (const TournamentRegistrationOut &registration : registrations) {
    // A cancelled registration gives its number back, unless the draw itself still lists it.
    if (registration.pairNumber && registration.status != u"cancelled") {
      taken.insert(*registration.pairNumber);
    }
  }
  return taken;
}

// Either price above zero is enough, and a missing one counts as zero.
bool tournamentHasPrice(const TournamentOut &tournament) {
  return tournament.pricePerPairCents.value_or(0) > 0 ||
         tournament.pricePerPlayerCents.value_or(0) > 0;
}

AdminRegisterMode initialRegisterMode(const QString &kind) {
  return kind == u"americano" ? AdminRegisterMode::solo : AdminRegisterMode::withAppPartner;
}

QString deskRegistrationError(const DeskRegistrationDraft &draft,
                              const DeskRegistrationContext &context) {
  if (draft.source == HolderSource::app && !draft.holder) {
    return QStringLiteral("Buscá y elegí al jugador");
  }
  if (draft.source == HolderSource::external && draft.holderName.trimmed().isEmpty()) {
    return QStringLiteral("Ingresá el nombre del jugador");
  }
  // Solo matches neither check below, so it passes without a partner.
  if (!context.isAmericano()) {
    if (draft.mode == AdminRegisterMode::withAppPartner && !draft.partner) {
      return QStringLiteral("Buscá y elegí a la pareja");
    }
    if (draft.mode == AdminRegisterMode::withExternalPartner &&
        draft.partnerName.trimmed().isEmpty()) {
      return QStringLiteral("Ingresá el nombre de la pareja");
    }
  }
  if (context.showsPairNumbers() && !draft.pairNumber) {
    return QStringLiteral("Elegí un número de pareja");
  }
  return {};
}

AdminRegisterInput adminRegisterInput(const DeskRegistrationDraft &draft,
                                      const DeskRegistrationContext &context) {
  AdminRegisterInput input;
  // Without a price the draft's choice is ignored and "skip" is sent.
  input.paymentMethod = context.hasPrice ? draft.paymentMethod : QStringLiteral("skip");
  if (draft.source == HolderSource::app && draft.holder) {
    input.userId = draft.holder->userId;
  } else if (draft.source == HolderSource::external) {
    input.holderExternalName = draft.holderName.trimmed();
  }
  // Leaves the partner and the pair number unset for an americano, whatever the draft holds.
  if (context.isAmericano()) {
    return input;
  }
  // The mode decides, not which fields are filled: a partner name typed before switching to solo
  // is still in the draft and must not be sent.
  if (draft.mode == AdminRegisterMode::withAppPartner && draft.partner) {
    input.partnerUserId = draft.partner->userId;
  } else if (draft.mode == AdminRegisterMode::withExternalPartner) {
    input.partnerExternalName = draft.partnerName.trimmed();
  }
  if (context.showsPairNumbers()) {
    input.pairNumber = draft.pairNumber;
  }
  return input;
}
