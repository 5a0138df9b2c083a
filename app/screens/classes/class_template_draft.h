#pragma once

#include "repositories/classes_repository.h"

#include <QList>
#include <QString>
#include <QTime>

#include <optional>
#include <variant>

// One coach line of a weekly slot being set up; complete once it has both a coach and a court.
struct CoachLineDraft {
  // Keeps the line's row in place when others come and go.
  int key = 0;
  std::optional<QString> coachUserId;
  std::optional<QString> courtId;

  bool isComplete() const { return coachUserId && courtId; }
};

// What the weekly slot form holds before it is sent.
struct ClassTemplateDraft {
  int dayOfWeek = 0;
  QTime start{18, 0};
  int durationMinutes = 90;
  std::optional<QString> classTypeId;
  // The cents typed; none when the field holds no amount.
  std::optional<qint64> priceCents;
  QString saleMode = QStringLiteral("both");
  QList<CoachLineDraft> lines{CoachLineDraft{}};
};

// The slot to create, or the message that stops the save, checked in this order: a type, at
// least one complete line (incomplete ones are dropped), no court twice, a price.
std::variant<NewClassTemplateInput, QString> templateInputOf(const ClassTemplateDraft &draft);

// The sale modes' labels and what each means for the students.
QString saleModeLabel(const QString &saleMode);
QString saleModeExplanation(const QString &saleMode);
