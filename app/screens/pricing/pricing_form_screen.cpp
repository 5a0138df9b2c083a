/*
 * Turns one time band, price and court scope into one stored rule per chosen weekday. The chips
 * edit days_ and schedule a render, which repaints them and the save button; the times, price and
 * court stay in their own widgets until save() reads them. save() checks the input, leaves out
 * days already created for the same band, and asks first when a stored rule overlaps; create()
 * then writes the days in turn. The running write and the page share progress_, so a failure
 * part-way leaves a record that the next save subtracts.
 */
#include "screens/pricing/pricing_form_screen.h"

#include "core/format/money_input.h"
#include "core/router/router.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_tokens.h"
#include "core/ui/ask_then_act.h"
#include "providers/court_providers.h"
#include "providers/selected_club_provider.h"
#include "screens/common/court_time.h"
#include "screens/pricing/pricing_question.h"
#include "screens/pricing/pricing_rules.h"
#include "screens/pricing/pricing_write_effects.h"
#include "widgets/chip.h"
#include "widgets/court_scope_field.h"
#include "widgets/flow_layout.h"
#include "widgets/material_button.h"
#include "widgets/money_field.h"
#include "widgets/page.h"
#include "widgets/snack_bar.h"
#include "widgets/time_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStringList>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The days use the numbering of days_ and of a rule's dayOfWeek, 0 to 6, where 5 and 6 are the
// weekend.
struct Preset {
  QString label;
  QSet<int> days;
};

// The order matters: the constructor and render() pair a chip with its preset by index alone.
const QList<Preset> &presets() {
  static const QList<Preset> all{{QStringLiteral("Todos los días"), {0, 1, 2, 3, 4, 5, 6}},
                                 {QStringLiteral("Lun a Vie"), {0, 1, 2, 3, 4}},
                                 {QStringLiteral("Fin de semana"), {5, 6}}};
  return all;
}

// Used for the band's start; 08:30 gives 510, and seconds are dropped.
int minuteOfDay(const QTime &time) {
  return time.hour() * 60 + time.minute();
}

// Either side for every court, or both for the same court.
bool sameScope(const std::optional<QString> &a, const std::optional<QString> &b) {
  return !a || !b || *a == *b;
}

// Gives those of `days`, in their order, on which a stored rule shares at least a minute with the
// new band. Bands that only touch do not clash: against a stored 480 to 600, a new 600 to 720
// fails `start < rule.endMinute`, while 599 to 720 passes both tests.
QList<int> overlappingDays(const QList<PricingRuleOut> &stored, const QList<int> &days,
                           const std::optional<QString> &courtId, int start, int end) {
  QList<int> overlapping;
  for (const int day : days) {
    const bool clash = std::any_of(stored.begin(), stored.end(), [&](const PricingRuleOut &rule) {
      return rule.dayOfWeek == day && sameScope(rule.courtId, courtId) && start < rule.endMinute &&
             rule.startMinute < end;
    });
    if (clash) {
      overlapping.append(day);
    }
  }
  return overlapping;
}

QString overlapQuestion(const QList<int> &days) {
  QStringList names;
  for (const int day : days) {
    names.append(shortDayName(day));
  }
  return QStringLiteral("Ya existen reglas que se superponen en: ") +
         names.join(QStringLiteral(", ")) + QStringLiteral(". ¿Crear de todos modos?");
}

Chip *chip(const QString &label, Chip::Kind kind, const QString &objectName) {
  auto *made = new Chip(label, kind);
  made->setObjectName(objectName);
  made->setAccessibleName(label);
  return made;
}

} // namespace

PricingFormScreen::PricingFormScreen(QWidget *parent) : Screen(parent) {
  setObjectName(QStringLiteral("pricingFormScreen"));
  page_ = new Page(this, body(), ref(),
                   PageSpec{.kind = PageKind::form,
                            .name = QStringLiteral("pricingForm"),
                            .title = QStringLiteral("Nueva regla de precio"),
                            .watches = watching(courtsListProvider, pricingRulesProvider),
                            .saveLabel = QStringLiteral("Crear reglas"),
                            .onSave = [this] { save(); }});
  QVBoxLayout *column = page_->column();

  auto *heading = new QLabel(QStringLiteral("Días"));
  setTextStyle(heading, theme::TextStyle::titleMedium);
  column->addWidget(heading);

  auto *presetRow = new QWidget();
  auto *presetFlow = new FlowLayout(presetRow, theme::spacing::sm, theme::spacing::sm);
  for (int index = 0; index < presets().size(); ++index) {
    Chip *preset =
        chip(presets()[index].label, Chip::Kind::choice, QStringLiteral("presetChip%1").arg(index));
    connect(preset, &Chip::clicked, this, [this, index] {
      // A preset replaces the whole set: "Fin de semana" pressed after "Lun a Vie" leaves only 5
      // and 6.
      days_ = presets()[index].days;
      scheduleRender();
    });
    presetFlow->addWidget(preset);
    presetChips_.append(preset);
  }
  column->addWidget(presetRow);

  auto *dayRow = new QWidget();
  auto *dayFlow = new FlowLayout(dayRow, theme::spacing::sm, theme::spacing::sm);
  for (int day = 0; day < 7; ++day) {
    Chip *dayChip =
        chip(shortDayName(day), Chip::Kind::filter, QStringLiteral("dayChip%1").arg(day));
    connect(dayChip, &Chip::clicked, this, [this, day] {
      // QSet::remove() returns false when the day was not in the set, so this one call toggles: a
      // chosen day goes, a missing one is added. The last day can go too; save() is what refuses
      // an empty set.
      if (!days_.remove(day)) {
        days_.insert(day);
      }
      scheduleRender();
    });
    dayFlow->addWidget(dayChip);
    dayChips_.append(dayChip);
  }
  column->addWidget(dayRow);

  auto *times = new QHBoxLayout();
  times->setSpacing(theme::spacing::md);
  // Both tiles are given the same picking_, and canPick answers no while a save runs.
  const auto timeTile = [this](const QString &title, const QString &objectName,
                               const QTime &initial) {
    auto *tile = new TimeRow(
        TimeRow::Spec{.title = title,
                      .objectName = objectName,
                      .look = TimeRow::Look::tile,
                      .onEdited = [this](const QTime &) { scheduleRender(); },
                      .canPick = [this] { return !saving_.isBusy(); },
                      .picking = &picking_,
                      .onPickFailed = [this](const QString &message) { say(message); }});
    tile->setTime(initial);
    return tile;
  };
  fromTile_ = timeTile(QStringLiteral("Desde"), QStringLiteral("fromTimeTile"), QTime(8, 0));
  toTile_ = timeTile(QStringLiteral("Hasta"), QStringLiteral("toTimeTile"), QTime(23, 0));
  times->addWidget(fromTile_, 1);
  times->addWidget(toTile_, 1);
  column->addLayout(times);

  priceField_ = new MoneyField(QStringLiteral("Precio"), QStringLiteral("Ej: 8.000"), QString(),
                               QStringLiteral("ARS"));
  priceField_->setObjectName(QStringLiteral("priceMoneyField"));
  column->addWidget(priceField_);

  scope_ = new CourtScopeField(theme::spacing::lg);
  connect(scope_, &CourtScopeField::scopeChanged, this, [this] { scheduleRender(); });
  column->addWidget(scope_);

  page_->finishForm(Page::Opens::atOnce);
}

void PricingFormScreen::render() {
  // The courts and the stored rules: the first for the drop-down, the second for the overlap
  // warning; neither holds the form up while it loads.
  const AsyncValue<QList<CourtOut>> courts = ref().watch(courtsListProvider);
  (void)ref().watch(pricingRulesProvider);
  // Until the courts have a value the drop-down gets an empty list; a later render fills it.
  scope_->setCourts(courts.valueOr(QList<CourtOut>()));

  for (int index = 0; index < presetChips_.size(); ++index) {
    // Whole sets are compared, so a preset is also checked when its days were picked one by one.
    // The three sets differ, so at most one preset is checked.
    presetChips_[index]->setChecked(days_ == presets()[index].days);
  }
  for (int day = 0; day < dayChips_.size(); ++day) {
    dayChips_[day]->setChecked(days_.contains(day));
  }
  // Counts the chosen days, not those still to be created; with none chosen the singular shows.
  page_->saveButton()->setText(days_.size() < 2 ? QStringLiteral("Crear regla")
                                                : QStringLiteral("Crear reglas"));
  page_->renderNew();
  page_->setBusy(saving_.isBusy());
}

void PricingFormScreen::save() {
  // confirming_ covers the time the overlap question is open and saving_ the write itself, so a
  // second press in either phase starts nothing.
  if (saving_.isBusy() || confirming_.isBusy()) {
    return;
  }
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  if (!clubId) {
    return;
  }
  if (days_.isEmpty()) {
    say(QStringLiteral("Elegí al menos un día."));
    return;
  }
  const std::optional<qint64> cents = priceField_->cents();
  // Asked before the test for a missing amount, so that input the field itself refuses gets the
  // field's own message and the general one is left for the remaining case.
  if (priceField_->refuses()) {
    say(priceField_->problem());
    return;
  }
  if (!cents) {
    say(QStringLiteral("Ingresá un precio válido."));
    return;
  }
  // A snapshot of the widgets: the question and the write both use these values, even if a field
  // changes in the meantime.
  const Band band{.courtId = scope_->courtId(),
                  .startMinute = minuteOfDay(fromTile_->time()),
                  .endMinute = endMinuteOfDay(toTile_->time()),
                  .priceCents = *cents};
  // Equal minutes are refused too, as that band would be empty. The overlap test relies on a start
  // below its end.
  if (band.startMinute >= band.endMinute) {
    say(QStringLiteral("La hora de fin debe ser mayor que la de inicio."));
    return;
  }
  // In a rule, no court id means every court. Without this check, a form with "Todas las canchas"
  // off and no court chosen would create rules for all of them.
  if (!scope_->everyCourt() && !band.courtId) {
    say(QStringLiteral("Elegí una cancha o activá \"Todas las canchas\"."));
    return;
  }
  // The record only counts for the exact band it was made with. If the price goes from 800000 to
  // 900000 cents after a failure, the record is dropped and all the chosen days are sent again at
  // the new price.
  if (progress_ && !(progress_->band == band)) {
    progress_.reset();
  }
  // A QSet has no fixed order; sorting makes the question name the days, and create() write them,
  // from 0 upwards.
  QList<int> days(days_.begin(), days_.end());
  std::sort(days.begin(), days.end());
  if (progress_) {
    // With 0 to 4 chosen and 0 and 1 created before a failure, 2, 3 and 4 remain. If no day
    // remains, create() gets an empty list, sends nothing and closes the page as done.
    days.removeIf([this](int day) { return progress_->createdDays.contains(day); });
  }
  // Rules that have not loaded count as an empty list, so no overlap is found and no question is
  // asked. Days created earlier are already out of `days`, so their own rules do not raise the
  // warning.
  const AsyncValue<QList<PricingRuleOut>> stored = ref().read(pricingRulesProvider);
  const QList<int> overlapping = overlappingDays(stored.valueOr(QList<PricingRuleOut>()), days,
                                                 band.courtId, band.startMinute, band.endMinute);
  if (overlapping.isEmpty()) {
    create(band, days);
    return;
  }
  const QString question = overlapQuestion(overlapping);
  // The answer comes after save() has returned, so the callbacks hold their own copies of the
  // question, the band and the days.
  askThen(
      this, confirming_,
      [question](QWidget *anchor) {
        return askPricingQuestion(anchor, QStringLiteral("Horario superpuesto"), question,
                                  QStringLiteral("Crear igual"));
      },
      [this, band, days](bool confirmed) {
        if (confirmed) {
          create(band, days);
        }
      },
      [this](const ActionFailure &failure) { say(failure.message); });
}

// Writes one rule per day, in the order given. It may run long after save() made its checks, once
// the question is answered, so it reads the selected club again.
void PricingFormScreen::create(const Band &band, const QList<int> &days) {
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  if (!clubId) {
    return;
  }
  // A record that is still here belongs to an equal band, since save() dropped any other; the new
  // days are added to it.
  if (!progress_) {
    progress_ = std::make_shared<Progress>(Progress{.band = band, .createdDays = {}});
  }
  const auto repository = ref().read(pricingRepositoryProvider);
  // The task captures copies and the shared progress but not `this`, so the write does not depend
  // on the page staying open. The last two callbacks do use the page.
  runLastingAction(
      this, saving_,
      [repository, clubId = *clubId, band, days, progress = progress_]() -> QCoro::Task<bool> {
        for (const int day : days) {
          const PricingRuleInput rule{.courtId = band.courtId,
                                      .dayOfWeek = day,
                                      .startMinute = band.startMinute,
                                      .endMinute = band.endMinute,
                                      .priceCents = band.priceCents};
          QCoro::Task<PricingRuleOut> creating = repository->createRule(clubId, rule);
          co_await std::move(creating);
          // Marked only once the service has answered. If createRule() throws, its day stays out
          // of the set, the loop ends and the later days are not sent.
          progress->createdDays.insert(day);
        }
        co_return true;
      },
      // The days made before a failure stay made: the rules load again either way.
      pricingRulesEffects<bool>(WeakContainer(ref().container()), true),
      [this](bool) {
        progress_.reset();
        page_->closeDone();
      },
      [this, band, days](const ActionFailure &failure) {
        if (failure.mayHaveBeenTaken && progress_) {
          // The rules were read again: a day whose rule the service made before its answer was
          // lost counts as made, so a save again does not make it twice.
          for (const PricingRuleOut &rule :
               ref().read(pricingRulesProvider).valueOr(QList<PricingRuleOut>())) {
            // Only days of this attempt count, and court, times and price must all match, so a
            // different rule on the same day is not mistaken for the one just sent.
            if (days.contains(rule.dayOfWeek) && rule.courtId == band.courtId &&
                rule.startMinute == band.startMinute && rule.endMinute == band.endMinute &&
                rule.priceCents == band.priceCents) {
              progress_->createdDays.insert(rule.dayOfWeek);
            }
          }
        }
        say(writeFailureText(failure, pricingRuleMayHaveBeenTaken));
        scheduleRender();
      });
  // render() is what passes the state of saving_ to the page, so it has to run once the write has
  // begun; the failure handler schedules it again for the same reason.
  scheduleRender();
}

void PricingFormScreen::say(const QString &text) {
  showSnackBar(this, text);
}
