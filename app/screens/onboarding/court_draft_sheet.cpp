/*
 * Lets the person describe one new court in a sheet and hands it on as a draft, without saving it
 * anywhere itself. The sheet offers a single price or a list of price bands, and refresh() brings
 * the band list and the add button in line after edits to the name, the prices or the times. A
 * press on the button goes through add(), which checks the hours and passes the result of draft()
 * to the callback. showCourtDraftSheet() wraps this in an awaitable call that gives the draft, or
 * nothing.
 */
#include "screens/onboarding/court_draft_sheet.h"

#include "core/theme/app_theme.h"
#include "core/theme/style_role.h"
#include "core/theme/theme_tokens.h"
#include "core/ui/ask_then_act.h"
#include "screens/common/auth_error_panel.h"
#include "screens/common/court_surfaces.h"
#include "screens/common/court_time.h"
#include "screens/onboarding/draft_bands_list.h"
#include "screens/onboarding/draft_sheet.h"
#include "screens/onboarding/rule_draft_sheet.h"
#include "widgets/material_button.h"
#include "widgets/money_field.h"
#include "widgets/segmented_button.h"
#include "widgets/switch_tile.h"
#include "widgets/text_field.h"
#include "widgets/time_row.h"
#include "widgets/value_drop_down.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The position of "Único" in the selector below. The two must change together, because the pricing
// mode is read from the selected index.
constexpr int singlePriceSegment = 0;

// The court's features start switched on, so the person turns off what does not apply.
SwitchTile *onSwitch(const QString &title, const QString &objectName, QWidget *parent) {
  auto *tile = new SwitchTile(title, QString(), parent);
  tile->setObjectName(objectName);
  tile->setChecked(true);
  return tile;
}

} // namespace

CourtDraftSheet::CourtDraftSheet(std::function<void(const DraftCourt &)> onAdd, QWidget *parent)
    : QWidget(parent), onAdd_(std::move(onAdd)) {
  setObjectName(QStringLiteral("courtDraftSheet"));
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(theme::spacing::lg);

  nameField_ = new TextField(QStringLiteral("Nombre"), this);
  nameField_->setObjectName(QStringLiteral("draftCourtNameTextField"));
  nameField_->setHint(QStringLiteral("Ej: Cancha 1"));
  // The name decides whether the draft can be added, so each change re-evaluates the button.
  connect(nameField_, &TextField::textChanged, this, [this] { refresh(); });
  column->addWidget(nameField_);

  surfaceBox_ = new ValueDropDown(QStringLiteral("Superficie"), courtSurfaceChoices(), this);
  surfaceBox_->setObjectName(QStringLiteral("draftSurfaceDropDown"));
  column->addWidget(surfaceBox_);

  auto *modeCaption = new QLabel(QStringLiteral("Precio por turno"), this);
  setStyleRole(modeCaption, theme::StyleRole::cardTitle);
  column->addWidget(modeCaption);
  modeSelector_ = new SegmentedButton(
      {QStringLiteral("Único"), QStringLiteral("Variable por día/horario")}, this);
  modeSelector_->setObjectName(QStringLiteral("pricingModeSelector"));
  // Selected before the signal is connected: the handler shows and hides the price field and the
  // band list, which do not exist yet at this point.
  modeSelector_->setCurrentIndex(singlePriceSegment);
  connect(modeSelector_, &SegmentedButton::currentIndexChanged, this,
          [this](int index) { setSinglePrice(index == singlePriceSegment); });
  column->addWidget(modeSelector_);

  priceField_ = new MoneyField(
      QStringLiteral("Precio por turno"), QStringLiteral("Ej: 5.000"), QString(),
      QStringLiteral("ARS"), [this](const QString &) { refresh(); }, this);
  priceField_->setObjectName(QStringLiteral("draftPriceMoneyField"));
  column->addWidget(priceField_);
  bandsList_ = new DraftBandsList([this] { addBand(); },
                                  [this](int index) {
                                    // The index comes from the list widget, so it is checked
                                    // against the bands held here before one is removed.
                                    if (index >= 0 && index < bands_.size()) {
                                      bands_.removeAt(index);
                                      refresh();
                                    }
                                  },
                                  this);
  column->addWidget(bandsList_);

  // The band sheet and the time pickers share one flag: one of them opens at a time.
  const auto timeRow = [this](const QString &title, const QString &objectName,
                              const QTime &initial) {
    auto *row = new TimeRow(TimeRow::Spec{.title = title,
                                          .objectName = objectName,
                                          .look = TimeRow::Look::row,
                                          .onEdited =
                                              [this](const QTime &) {
                                                // A changed time may settle the complaint about
                                                // closing and first slot, so the message goes away
                                                // until the next press checks again.
                                                errorPanel_->update(std::nullopt);
                                                refresh();
                                              },
                                          .canPick = {},
                                          .picking = &picking_,
                                          .onPickFailed = {}},
                            this);
    // Gives the row a starting time, 08:00 for the first slot and 23:00 for closing, so a draft
    // has both without any picking.
    row->setTime(initial);
    return row;
  };
  firstSlotRow_ =
      timeRow(QStringLiteral("Primer turno"), QStringLiteral("draftFirstSlotButton"), QTime(8, 0));
  column->addWidget(firstSlotRow_);

  slotLengthBox_ = new ValueDropDown(QStringLiteral("Duración"), courtSlotLengthChoices(), this);
  slotLengthBox_->setObjectName(QStringLiteral("draftSlotLengthDropDown"));
  // Starts at 90 minutes.
  slotLengthBox_->setValue(90);
  column->addWidget(slotLengthBox_);

  closingRow_ =
      timeRow(QStringLiteral("Cierre"), QStringLiteral("draftClosingButton"), QTime(23, 0));
  column->addWidget(closingRow_);

  coveredSwitch_ = onSwitch(QStringLiteral("Techada"), QStringLiteral("draftCoveredSwitch"), this);
  grassSwitch_ =
      onSwitch(QStringLiteral("Césped sintético"), QStringLiteral("draftGrassSwitch"), this);
  blindexSwitch_ = onSwitch(QStringLiteral("Blindex"), QStringLiteral("draftBlindexSwitch"), this);
  for (SwitchTile *tile : {coveredSwitch_, grassSwitch_, blindexSwitch_}) {
    column->addWidget(tile);
  }

  errorPanel_ = new AuthErrorPanel(this);
  errorPanel_->setObjectName(QStringLiteral("draftCourtErrorPanel"));
  column->addWidget(errorPanel_);

  addButton_ = filledButton(QStringLiteral("Agregar"), QStringLiteral("addDraftCourtButton"), this);
  connect(addButton_, &QPushButton::clicked, this, [this] { add(); });
  column->addWidget(addButton_);
  // Comes last because it runs refresh(), which needs the band list, both price inputs and the add
  // button to exist.
  setSinglePrice(true);
}

// The selector is the only place where the mode is kept, so the display, the check and the draft
// cannot disagree about it.
bool CourtDraftSheet::singlePrice() const {
  return modeSelector_->currentIndex() == singlePriceSegment;
}

bool CourtDraftSheet::canSubmit() const {
  if (nameField_->text().trimmed().isEmpty()) {
    return false;
  }
  // Only the chosen mode counts: bands entered earlier do not help while the single price is
  // selected and empty, nor does a price help while the band list is empty.
  return singlePrice() ? priceField_->cents().has_value() : !bands_.isEmpty();
}

// Reads the widgets as they stand and checks nothing; add() does that first.
DraftCourt CourtDraftSheet::draft() const {
  DraftCourt court;
  court.name = nameField_->text().trimmed();
  court.covered = coveredSwitch_->isChecked();
  court.syntheticGrass = grassSwitch_->isChecked();
  court.blindex = blindexSwitch_->isChecked();
  court.surface = chosenCourtSurface(*surfaceBox_);
  // Just one of the two prices is filled in. The other keeps its default, which tells the receiver
  // which mode was chosen, even though the hidden input may still hold something.
  if (singlePrice()) {
    court.singlePriceCents = priceField_->cents();
  } else {
    court.bands = bands_;
  }
  court.firstSlot = firstSlotRow_->time();
  court.slotMinutes = chosenSlotLength(*slotLengthBox_);
  court.closing = closingRow_->time();
  return court;
}

void CourtDraftSheet::setSinglePrice(bool single) {
  // Both inputs keep what they hold: only the chosen one is shown and sent.
  priceField_->setVisible(single);
  bandsList_->setVisible(!single);
  refresh();
}

void CourtDraftSheet::addBand() {
  // The shared flag is passed on so that the band sheet takes part in the same lock as the time
  // pickers.
  askThen(
      this, picking_, [](QWidget *anchor) { return showRuleDraftSheet(anchor); },
      [this](const std::optional<DraftRule> &band) {
        // An empty answer means that no band was made, and the list stays as it was.
        if (band) {
          bands_.append(*band);
          refresh();
        }
      },
      [this](const ActionFailure &failure) { errorPanel_->update(failure.message); });
}

void CourtDraftSheet::add() {
  // Checks again on the press, so the callback does not depend on the button's state being
  // current.
  if (!canSubmit()) {
    return;
  }
  // The same rule as the court form: a day that closes at its first slot, or before it, has
  // no slot at all; a closing at "00:00" is the end of the day.
  const QTime firstSlot = firstSlotRow_->time();
  // Both sides are minutes since midnight. A first slot at 08:00 is 480, so a closing at 08:00 is
  // refused because 480 is not later, while 23:00 gives 1380 and passes.
  if (endMinuteOfDay(closingRow_->time()) <= firstSlot.hour() * 60 + firstSlot.minute()) {
    errorPanel_->update(QStringLiteral("El cierre debe ser posterior al primer turno"));
    return;
  }
  onAdd_(draft());
}

void CourtDraftSheet::refresh() {
  // bands_ is the source and the widget only displays it, so each change to the bands must be
  // followed by this call.
  bandsList_->update(bands_);
  addButton_->setEnabled(canSubmit());
}

QCoro::Task<std::optional<DraftCourt>> showCourtDraftSheet(QWidget *anchor) {
  const auto build = [](const DraftSheetFinish &finish) -> QWidget * {
    // The finish function is copied into the callback, because build() receives it by reference
    // and the press comes long after build() has returned.
    return new CourtDraftSheet(
        [finish](const DraftCourt &court) { finish(QVariant::fromValue(court)); });
  };
  QCoro::Task<QVariant> showing = showDraftSheet(anchor, QStringLiteral("Nueva cancha"), build);
  const QVariant result = co_await std::move(showing);
  // Only a result that really holds a draft counts. Without this test, value() would turn anything
  // else, such as an empty result, into a default court that looks like a real one.
  if (result.metaType() != QMetaType::fromType<DraftCourt>()) {
    co_return std::nullopt;
  }
  co_return result.value<DraftCourt>();
}
