/*
 * Builds the form for a new open match, holds its choices and sends them. Edits change state first
 * (categories_, gender_, or what the picker and chosen_ hold) and schedule a render, and render
 * writes that state back into the widgets. draft() gathers everything into one value, which render
 * uses for the missing places and the save button, and which save turns into the request. The
 * player and guest dialogs share picking_, while saving has its own saving_.
 */
#include "screens/open_matches/open_match_create_screen.h"

#include "core/errors/error_message.h"
#include "core/state/weak_container.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_tokens.h"
#include "core/ui/ask_then_act.h"
#include "core/ui/lasting_action.h"
#include "providers/match_providers.h"
#include "providers/selected_club_provider.h"
#include "screens/common/court_slot_picker.h"
#include "screens/common/player_search_dialog.h"
#include "screens/open_matches/chosen_entries.h"
#include "screens/open_matches/external_guest_dialog.h"
#include "screens/open_matches/open_match_card_values.h"
#include "widgets/chip.h"
#include "widgets/flow_layout.h"
#include "widgets/material_button.h"
#include "widgets/page.h"
#include "widgets/snack_bar.h"
#include "widgets/switch_tile.h"
#include "widgets/value_drop_down.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// These strings are the chip labels once capitalised, the stem of the chips' object names and the
// value sent as genderType, so changing one changes all three.
const QStringList genders{QStringLiteral("masculino"), QStringLiteral("femenino"),
                          QStringLiteral("mixto")};

QLabel *heading(const QString &text) {
  auto *label = new QLabel(text);
  setTextStyle(label, theme::TextStyle::titleSmall);
  return label;
}

// Each choice carries the level as its value and the name as its text, so valueChanged hands back
// a number from 1 to 9 that toInt can read.
ValueDropDown *categoryBox(const QString &label, const QString &objectName) {
  QList<ValueDropDown::Choice> choices;
  for (int level = open_match_form::highestCategory; level <= open_match_form::lowestCategory;
       ++level) {
    choices.append({level, open_match_form::categoryName(level)});
  }
  auto *box = new ValueDropDown(label, choices);
  box->setObjectName(objectName);
  return box;
}

} // namespace

// The lambdas given to Page reach picker_ and the other members through this when they run, not
// when they are made. That lets the page come first, but picker_ must be set before the page first
// calls watches.
OpenMatchCreateAdminScreen::OpenMatchCreateAdminScreen(QWidget *parent) : Screen(parent) {
  setObjectName(QStringLiteral("openMatchCreateAdminScreen"));
  page_ = new Page(this, body(), ref(),
                   PageSpec{.kind = PageKind::form,
                            .name = QStringLiteral("openMatchCreate"),
                            .title = QStringLiteral("Crear partido abierto"),
                            .watches = [this](WidgetRef &) { picker_->reloadCourtsAndSlots(); },
                            .saveLabel = QStringLiteral("Crear partido"),
                            .onSave = [this] { save(); }});
  QVBoxLayout *column = page_->column();

  column->addWidget(heading(QStringLiteral("Cancha y horario")));
  // The court and the slot stay in the picker. Its callback only schedules a render, which reads
  // them again through draft() and so updates whether the form can be saved.
  picker_ = new CourtSlotPicker([this] { scheduleRender(); });
  column->addWidget(picker_);

  column->addWidget(heading(QStringLiteral("Categoría")));
  auto *hint = new QLabel(QStringLiteral("Rango de categorías aceptadas"));
  setMuted(hint);
  column->addWidget(hint);
  auto *range = new QHBoxLayout();
  range->setSpacing(theme::spacing::md);
  fromBox_ = categoryBox(QStringLiteral("Desde"), QStringLiteral("minCategoryDropDown"));
  toBox_ = categoryBox(QStringLiteral("Hasta"), QStringLiteral("maxCategoryDropDown"));
  // A new bound may move the other one: with 3 to 5 accepted, choosing 7 here gives 7 to 7. The
  // render is what shows the moved bound in the other box.
  connect(fromBox_, &ValueDropDown::valueChanged, this, [this](const QVariant &value) {
    categories_ = open_match_form::withMinimum(categories_, value.toInt());
    scheduleRender();
  });
  connect(toBox_, &ValueDropDown::valueChanged, this, [this](const QVariant &value) {
    categories_ = open_match_form::withMaximum(categories_, value.toInt());
    scheduleRender();
  });
  range->addWidget(fromBox_, 1);
  range->addWidget(toBox_, 1);
  column->addLayout(range);

  column->addWidget(heading(QStringLiteral("Tipo de partido")));
  auto *chipRow = new QWidget();
  auto *chips = new FlowLayout(chipRow, theme::spacing::sm, theme::spacing::sm);
  chips->setContentsMargins(0, 0, 0, 0);
  // In an exclusive group, checking one chip unchecks the former, and the checked chip can't be
  // unchecked directly. render relies on this: exactly one chip must match gender_ for the marks
  // to move properly.
  auto *group = new QButtonGroup(this);
  group->setExclusive(true);
  // "No preference" comes first, so genderChips_ is one longer than genders and chip i stands for
  // genders.at(i - 1). render counts on this order.
  QList<std::optional<QString>> choices{std::nullopt};
  for (const QString &gender : genders) {
    choices.append(gender);
  }
  for (const std::optional<QString> &gender : choices) {
    // "mixto" becomes the label "Mixto", while the object name keeps the lower case: "mixtoChip".
    auto *chip = new Chip(gender ? gender->left(1).toUpper() + gender->mid(1)
                                 : QStringLiteral("Sin preferencia"));
    chip->setObjectName(gender ? *gender + QStringLiteral("Chip")
                               : QStringLiteral("noPreferenceChip"));
    group->addButton(chip);
    connect(chip, &QAbstractButton::clicked, this, [this, gender] { chooseGender(gender); });
    genderChips_.append(chip);
    chips->addWidget(chip);
  }
  column->addWidget(chipRow);

  auto *playersRow = new QHBoxLayout();
  playersTitle_ = heading(QString());
  playersTitle_->setObjectName(QStringLiteral("playersCountLabel"));
  missing_ = new QLabel();
  missing_->setObjectName(QStringLiteral("missingPlacesLabel"));
  setMuted(missing_);
  playersRow->addWidget(playersTitle_, 1);
  playersRow->addWidget(missing_);
  column->addLayout(playersRow);
  auto *rows = new QVBoxLayout();
  rows->setSpacing(theme::spacing::sm);
  column->addLayout(rows);
  // filled(), draft() and render all dereference chosen_, so it has to exist before the first of
  // them runs. Its callback schedules a render, which brings the count, the missing places and the
  // add buttons up to date.
  chosen_ = std::make_unique<ChosenEntries>(rows, QStringLiteral(" · Externo"),
                                            [this] { scheduleRender(); });

  addButtons_ = chooseEntryButtons([this] { pickPlayer(); }, [this] { addExternalGuest(); });
  column->addWidget(addButtons_);

  notify_ = new SwitchTile(QStringLiteral("Notificar jugadores compatibles"),
                           QStringLiteral("Se envía push a jugadores que coincidan con la "
                                          "categoría y zona"));
  notify_->setObjectName(QStringLiteral("notifyPlayersSwitch"));
  notify_->setChecked(true);
  column->addWidget(notify_);

  page_->finishForm(Page::Opens::atOnce);
  // The players' title and the missing places are still blank here; the first render fills them
  // in, along with the category boxes and the checked chip.
  scheduleRender();
}

// Defined here because the header only forward-declares ChosenEntries, and the unique_ptr needs
// the full type to delete it.
OpenMatchCreateAdminScreen::~OpenMatchCreateAdminScreen() = default;

int OpenMatchCreateAdminScreen::filled() const {
  return chosen_->count();
}

// Built anew on each call from the widgets and members, so a draft is a snapshot that later edits
// don't touch. Of a chosen player only the user id goes in, while guests go in whole.
open_match_form::Draft OpenMatchCreateAdminScreen::draft() const {
  open_match_form::Draft draft{.courtId = picker_->courtId(),
                               .slot = picker_->chosenSlot(),
                               .categories = categories_,
                               .gender = gender_,
                               .guests = chosen_->guests(),
                               .notifyMatchingPlayers = notify_->isChecked()};
  for (const ChosenPlayer &player : chosen_->players()) {
    draft.playerIds.append(player.userId);
  }
  return draft;
}

// Changes none of the form's choices, only what shows them. With two players and one guest,
// spotsNeeded gives 4 - 2 - 1 = 1 and the label reads "Faltan 1".
void OpenMatchCreateAdminScreen::render() {
  fromBox_->setValue(categories_.minimum);
  toBox_->setValue(categories_.maximum);
  for (int index = 0; index < genderChips_.size(); ++index) {
    // Chip 0 is selected when gender_ is empty. With "femenino", index 2 matches genders.at(1) and
    // the others don't; an empty gender_ equals none of the names.
    const bool selected = index == 0 ? !gender_ : gender_ == genders.at(index - 1);
    genderChips_.at(index)->setChecked(selected);
  }
  playersTitle_->setText(QStringLiteral("Jugadores (") + QString::number(filled()) +
                         QStringLiteral("/4)"));
  const open_match_form::Draft current = draft();
  missing_->setText(QStringLiteral("Faltan ") +
                    QString::number(open_match_form::spotsNeeded(int(current.playerIds.size()),
                                                                 int(current.guests.size()))));
  chosen_->render();
  addButtons_->setVisible(filled() < open_match::places);
  page_->renderNew();
  // The second argument is true until a slot is chosen, the same rule save checks again before
  // sending.
  page_->setBusy(saving_.isBusy(), !open_match_form::canSave(current));
}

void OpenMatchCreateAdminScreen::chooseGender(const std::optional<QString> &gender) {
  gender_ = gender;
  scheduleRender();
}

// Callable from outside as well as from the button, so it checks for a free place itself instead
// of relying on the button being hidden. Without a selected club there is nobody to search for,
// and it returns silently.
void OpenMatchCreateAdminScreen::pickPlayer() {
  if (filled() >= open_match::places) {
    return;
  }
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  if (!clubId) {
    return;
  }
  // The request takes the ids chosen so far, as they stand when the dialog opens.
  PlayerSearchRequest request{ref().read(matchesRepositoryProvider), *clubId, chosen_->playerIds(),
                              PlayerSearchVariant::openMatchCreation};
  askThen(
      this, picking_, [request](QWidget *anchor) { return searchClubPlayer(anchor, request); },
      [this](const std::optional<PlayerSearchResult> &picked) {
        // An empty result leaves the form as it was. The places are counted again because the
        // answer comes later than the check made before asking, and a fifth entry must not get in.
        if (picked && filled() < open_match::places) {
          chosen_->addPlayer(ChosenPlayer{.userId = picked->userId,
                                          .displayName = picked->displayName,
                                          .email = picked->email});
        }
      },
      [this](const ActionFailure &failure) { showSnackBar(this, failure.message); });
}

// Follows the same steps as pickPlayer, with the count checked before asking and again on the
// answer, but needs no club because the guest's details are typed in.
void OpenMatchCreateAdminScreen::addExternalGuest() {
  if (filled() >= open_match::places) {
    return;
  }
  askThen(
      this, picking_, [](QWidget *anchor) { return askExternalGuest(anchor); },
      [this](const std::optional<GuestInput> &guest) {
        if (guest && filled() < open_match::places) {
          chosen_->addGuest(*guest);
        }
      },
      [this](const ActionFailure &failure) { showSnackBar(this, failure.message); });
}

// Returns silently when no slot or no club is chosen. Otherwise the request is fixed from one
// draft, so edits made while it is under way don't alter what is sent.
void OpenMatchCreateAdminScreen::save() {
  const open_match_form::Draft current = draft();
  if (!open_match_form::canSave(current)) {
    return;
  }
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  if (!clubId) {
    return;
  }
  const OpenMatchAdminInput match = open_match_form::inputOf(current);
  const auto repository = ref().read(openMatchesRepositoryProvider);
  // The container is held apart from the screen, and weakly, because the list's reload may be due
  // after the form is gone and must not keep the container alive.
  const WeakContainer container(ref().container());
  // The work captures the repository, the club id and the input by value and nothing of this, so
  // it doesn't depend on the form still existing. Only the callbacks that leave the page or show
  // the error use the screen.
  runLastingAction(
      this, saving_,
      [repository, clubId = *clubId, match] { return repository->createAdmin(clubId, match); },
      // The match exists once the service answers, also when the form was left meanwhile.
      reloadEffects<OpenMatchOut>(container, openMatchesListProvider),
      [this](const OpenMatchOut &) { page_->leaveDone(); },
      [this](const ActionFailure &failure) {
        // The form keeps every value, so it can be saved again.
        showSnackBar(this,
                     extractErrorMessage(failure.error,
                                         {.detail = FailureWording::Detail::text,
                                          .fallback = QStringLiteral("Error al crear partido"),
                                          .notARequest = FailureWording::NotARequest::ownText}));
        // The page learns of saving_ only through render, so without this it would go on showing
        // the busy state after a failure.
        scheduleRender();
      });
  // Shows the busy state right after the start, since render passes saving_.isBusy() to the page.
  scheduleRender();
}
