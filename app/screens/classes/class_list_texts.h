#pragma once

#include "models/class_records.h"
#include "models/court_records.h"
#include "widgets/value_drop_down.h"

#include <QList>
#include <QString>

#include <optional>

// What the classes tabs write for their rows.

// " · Solo mensual", " · Solo suelta", nothing for "both" or anything else.
QString saleModeSuffix(const QString &saleMode);
// "60 min · $12000 p/p".
QString classTypeSubtitle(const ClassTypeOut &type);
// "Diego Fernández (Cancha 1) · Profesor (Sin cancha)", or "Sin profesor".
QString templateCoachesText(const ClassSlotTemplateOut &slot, const QList<CourtOut> &courts);
// The type's name (or "Tipo eliminado"), the coaches, the price per person and the sale mode.
QString templateSubtitle(const ClassSlotTemplateOut &slot, const QList<ClassTypeOut> &types,
                         const QList<CourtOut> &courts);
// "2x monthly · $78000".
QString planSubtitle(const ClassMembershipPlanOut &plan);
// "Sin reseñas", or "★ 4.5 (23)" ("★ - (3)" without an average).
QString coachRatingText(const ClubCoachOut &coach);
// The whole hours typed, when they are a whole number from 0 to 168.
std::optional<int> parseCancellationHours(const QString &text);

// The lengths a class type or a weekly slot offers: 30, 45, 60, 75, 90 and 120 minutes.
QList<ValueDropDown::Choice> classDurationChoices();
// "90 min".
QString minutesText(int minutes);
