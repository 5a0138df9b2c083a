/*
 * Turns class records into the Spanish lines shown in rows, and holds the check of the
 * cancellation hours and the duration choices. The functions keep no state and build their results
 * from their arguments alone. Records refer to courts and types by id, so the caller passes those
 * lists and a missing match becomes a fixed phrase. templateSubtitle() is put together from
 * templateCoachesText() and saleModeSuffix().
 */
#include "screens/classes/class_list_texts.h"

#include "core/format/money_format.h"
#include "core/format/number_input.h"
#include "screens/common/rating_text.h"

#include <QStringList>

// The suffix brings its own separator, so a caller can append it without asking whether it is
// empty.
QString saleModeSuffix(const QString &saleMode) {
  if (saleMode == u"monthly") {
    return QStringLiteral(" · Solo mensual");
  }
  if (saleMode == u"single") {
    return QStringLiteral(" · Solo suelta");
  }
  return QString();
}

QString classTypeSubtitle(const ClassTypeOut &type) {
  return QString::number(type.durationMinutes) + QStringLiteral(" min · ") +
         formatWholePesos(type.priceCents) + QStringLiteral(" p/p");
}

QString templateCoachesText(const ClassSlotTemplateOut &slot, const QList<CourtOut> &courts) {
  if (slot.coaches.isEmpty()) {
    return QStringLiteral("Sin profesor");
  }
  QStringList lines;
  for (const TemplateCoachLineOut &line : slot.coaches) {
    QString court = QStringLiteral("Sin cancha");
    for (const CourtOut &each : courts) {
      if (each.id == line.courtId) {
        court = each.name;
        break;
      }
    }
    lines << line.coachName.value_or(QStringLiteral("Profesor")) + QStringLiteral(" (") + court +
                 QLatin1Char(')');
  }
  return lines.join(QStringLiteral(" · "));
}

// A slot of type Yoga without coaches and sold as "single" reads "Yoga · Sin profesor · ", the
// price, then " p/p · Solo suelta".
QString templateSubtitle(const ClassSlotTemplateOut &slot, const QList<ClassTypeOut> &types,
                         const QList<CourtOut> &courts) {
  // Stays as it is when `types` lacks the id, which is also the case for an empty list.
  QString typeName = QStringLiteral("Tipo eliminado");
  for (const ClassTypeOut &type : types) {
    if (type.id == slot.classTypeId) {
      typeName = type.name;
      break;
    }
  }
  return typeName + QStringLiteral(" · ") + templateCoachesText(slot, courts) +
         QStringLiteral(" · ") + formatWholePesos(slot.pricePerPersonCents) +
         QStringLiteral(" p/p") + saleModeSuffix(slot.saleMode);
}

namespace {

// The service names a plan's period by its code; the person reads it in Spanish. A period this
// panel does not know yet is shown as it came.
QString billingPeriodWord(const QString &period) {
  if (period == u"monthly") {
    return QStringLiteral("mensual");
  }
  if (period == u"weekly") {
    return QStringLiteral("semanal");
  }
  if (period == u"yearly" || period == u"annual") {
    return QStringLiteral("anual");
  }
  return period;
}

} // namespace

// Two sessions and the period "monthly" give "2x semana · mensual · " and the price; a plan
// without a count reads as 1x.
QString planSubtitle(const ClassMembershipPlanOut &plan) {
  return QString::number(plan.sessionsPerWeek.value_or(1)) + QStringLiteral("x semana · ") +
         billingPeriodWord(plan.billingPeriod) + QStringLiteral(" · ") +
         formatWholePesos(plan.priceCents);
}

QString coachRatingText(const ClubCoachOut &coach) {
  if (coach.ratingCount < 1) {
    return QStringLiteral("Sin reseñas");
  }
  const QString average = coach.ratingAvg ? ratingText(*coach.ratingAvg) : QStringLiteral("-");
  return QStringLiteral("★ ") + average + QStringLiteral(" (") +
         QString::number(coach.ratingCount) + QLatin1Char(')');
}

std::optional<int> parseCancellationHours(const QString &text) {
  const std::optional<int> hours = parseWholeNumber(text);
  // Both ends count: 0 and 168 pass, 169 gives nothing. The empty case is tested first because
  // reading *hours without a value is undefined.
  if (!hours || *hours < 0 || *hours > 168) {
    return std::nullopt;
  }
  return hours;
}

QString minutesText(int minutes) {
  return QString::number(minutes) + QStringLiteral(" min");
}

QList<ValueDropDown::Choice> classDurationChoices() {
  QList<ValueDropDown::Choice> choices;
  for (const int minutes : {30, 45, 60, 75, 90, 120}) {
    choices.append({minutes, minutesText(minutes)});
  }
  return choices;
}
