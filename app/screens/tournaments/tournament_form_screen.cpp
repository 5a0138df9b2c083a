/*
 * Lets a club admin fill in one tournament, with a single TournamentFormState as the only truth
 * behind the widgets. The constructor builds the widgets once; their handlers write into the state
 * and ask for a render, and showState copies the state back into the widgets. The tournaments list
 * fills the state when it loads, from the tournament being edited or from an earlier one of the
 * same kind. The kind's settings editor is the one part that gets swapped, when settingsVersion
 * moves. Saving copies the state into request values first, so the request can finish without the
 * form.
 */
#include "screens/tournaments/tournament_form_screen.h"

#include "core/format/money_format.h"
#include "core/format/number_input.h"
#include "core/platform/clock.h"
#include "core/router/router.h"
#include "core/state/record_of.h"
#include "core/state/weak_container.h"
#include "core/theme/app_theme.h"
#include "core/theme/material_icons.h"
#include "core/theme/style_role.h"
#include "core/theme/theme_tokens.h"
#include "core/ui/ask_then_act.h"
#include "core/ui/lasting_action.h"
#include "providers/selected_club_provider.h"
#include "providers/tournament_providers.h"
#include "screens/tournaments/americano_settings_form.h"
#include "screens/tournaments/available_players_card.h"
#include "screens/tournaments/category_selector.h"
#include "screens/tournaments/kind_settings_editor.h"
#include "screens/tournaments/kind_settings_editor_for.h"
#include "screens/tournaments/setup_parts.h"
#include "screens/tournaments/tournament_kinds.h"
#include "screens/tournaments/tournament_prizes_editor.h"
#include "screens/tournaments/tournaments_routes.h"
#include "widgets/card_frame.h"
#include "widgets/collapsible_section.h"
#include "widgets/date_time_pickers.h"
#include "widgets/icon_badge.h"
#include "widgets/info_hint.h"
#include "widgets/material_button.h"
#include "widgets/money_field.h"
#include "widgets/page.h"
#include "widgets/picker_row.h"
#include "widgets/snack_bar.h"
#include "widgets/switch_tile.h"
#include "widgets/text_field.h"
#include "widgets/value_drop_down.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <chrono>

namespace {

// The two kinds this code branches on by itself: americano counts players instead of pairs and has
// neither a pair price nor the solo switch, and groups_playoff shows the group windows. Other
// differences between kinds come from the helpers called with state_.kind.
const QString americanoKind = QStringLiteral("americano");
const QString groupsKind = QStringLiteral("groups_playoff");

// A new form starts from the club's last tournament of its kind, so the list is what it waits
// for; a club without one starts from the kind's defaults.
AsyncValue<std::optional<QList<TournamentOut>>>
listAsRecord(const AsyncValue<QList<TournamentOut>> &list) {
  using Record = AsyncValue<std::optional<QList<TournamentOut>>>;
  // A value at hand wins over an error, so the error is passed on only when there is no list to
  // use. An empty list is a value too: it gives data with nothing in it, and the new form opens
  // with its defaults.
  if (const QList<TournamentOut> *loaded = list.valueOrNull()) {
    return Record::data(*loaded);
  }
  return list.hasError() ? Record::failure(list.error()) : Record::loading();
}

// The first match stands for the club's last tournament of the kind, so the outcome rests on the
// order of the list. The pointer leads into `list` and is good only while that list lives
// unchanged; null means no tournament of this kind.
const TournamentOut *firstOfKind(const QList<TournamentOut> &list, const QString &kind) {
  for (const TournamentOut &tournament : list) {
    if (tournament.kind == kind) {
      return &tournament;
    }
  }
  return nullptr;
}

QLabel *sectionHeader(const QString &text, const QString &objectName) {
  auto *label = new QLabel(text);
  label->setObjectName(objectName);
  setTextStyle(label, theme::TextStyle::titleSmall);
  setStyleRole(label, theme::StyleRole::sectionTitle);
  return label;
}

TextField *textField(const QString &label, const QString &hint, const QString &objectName) {
  auto *field = new TextField(label);
  field->setObjectName(objectName);
  field->setAccessibleName(label);
  field->setHint(hint);
  return field;
}

// Showing runs after every edit, and setting a line edit's text moves the caret to its end.
// Writing only a different text lets someone type in the middle of a word: the state already holds
// what the field shows, so nothing is set.
void setTextKeepingCaret(TextField *field, const QString &text) {
  if (field->text() != text) {
    field->setText(text);
  }
}

CardMetrics tintedLook() {
  CardMetrics look;
  look.background = theme::color(theme::colors::successTint);
  look.radius = theme::radii::listTile;
  look.padding = QMargins(12, 10, 12, 10);
  return look;
}

QString dayText(const std::optional<QDateTime> &when, const QString &none) {
  return when ? when->toString(QStringLiteral("dd/MM/yyyy")) : none;
}

// A stored duration need not be one of these. showState therefore passes its own text with the
// value, so 50 comes with "50 minutos" although the list goes from 45 to 60.
QList<ValueDropDown::Choice> durationChoices() {
  return setup_parts::numberChoices({15, 20, 25, 30, 35, 40, 45, 60, 75, 90, 120},
                                    setup_parts::numberThen(QStringLiteral(" minutos")));
}

} // namespace

// tournamentId_ is declared before state_, so it is initialised first and state_ can read it after
// the argument has been moved from. Swapping the two members would make this read an unset one.
// When both arguments are given, the id wins and the kind is dropped.
TournamentFormScreen::TournamentFormScreen(std::optional<QString> tournamentId,
                                           std::optional<QString> kind, QWidget *parent)
    : Screen(parent), tournamentId_(std::move(tournamentId)),
      state_(tournament_form::freshState(tournamentId_ ? std::nullopt : kind)) {
  setObjectName(QStringLiteral("tournamentFormScreen"));
  // Only a new form gets a suggested name, built from its kind, settings and today's date. It is
  // stored twice, as the name and as the last automatic one, and the two start equal.
  if (!isEditing()) {
    state_.lastAutoName =
        tournament_form::defaultName(state_.kind, state_.settings, Clock::now().date());
    state_.name = state_.lastAutoName;
  }
  // An edit shows nothing that could be saved until its tournament is in the loaded list: a
  // save before that would overwrite it with a new form's defaults.
  page_ = new Page(
      this, body(), ref(),
      PageSpec{.kind = PageKind::form,
               .name = QStringLiteral("tournamentForm"),
               .title =
                   isEditing() ? QStringLiteral("Editar torneo") : QStringLiteral("Nuevo torneo"),
               .watches = watching(tournamentsListProvider),
               .missing = AsyncContentEmpty{QStringLiteral("emoji_events"),
                                            QStringLiteral("No se encontró el torneo"),
                                            QStringLiteral("Puede que lo hayan eliminado.")},
               .saveLabel =
                   isEditing() ? QStringLiteral("Guardar cambios") : QStringLiteral("Crear torneo"),
               .onSave = [this] { save(); }});
  QVBoxLayout *column = page_->column();
  column->setSpacing(theme::spacing::md);

  auto *banner = new CardFrame(tintedLook());
  banner->setObjectName(QStringLiteral("kindBanner"));
  auto *bannerRow = new QHBoxLayout(banner);
  kindIcon_ = new IconBadge(QStringLiteral("emoji_events"), theme::color(theme::colors::primary));
  bannerRow->addWidget(kindIcon_);
  auto *bannerTexts = new QVBoxLayout();
  bannerTexts->setSpacing(0);
  QLabel *caption =
      setup_parts::mutedLine(QStringLiteral("Tipo de torneo"), QStringLiteral("kindCaptionLabel"));
  bannerTexts->addWidget(caption);
  // Created without text because an edit does not know its kind yet; showState fills in the label
  // and the icon.
  kindLabel_ = setup_parts::heading(QString(), QStringLiteral("kindBannerLabel"));
  bannerTexts->addWidget(kindLabel_);
  bannerRow->addLayout(bannerTexts, 1);
  column->addWidget(banner);

  // The build methods append to the column as they run, so the order of these calls is the order
  // on screen. buildGeneral also has to run before keepEnterIn below, which needs nameField_.
  buildGeneral(column);

  column->addWidget(
      sectionHeader(QStringLiteral("PARÁMETROS DEL TORNEO"), QStringLiteral("settingsHeader")));
  // Holds the place between the header and the registration section, so that replaceEditor can
  // swap the editor without knowing its index in the column.
  editorHolder_ = new QVBoxLayout();
  editorHolder_->setContentsMargins(0, 0, 0, 0);
  column->addLayout(editorHolder_);

  buildRegistration(column);
  buildPrices(column);
  buildDates(column);

  windowsSection_ = new QWidget();
  QVBoxLayout *windowsColumn = setup_parts::column(windowsSection_, theme::spacing::sm);
  windowsColumn->addWidget(sectionHeader(QStringLiteral("FRANJAS DE LA FASE DE GRUPOS"),
                                         QStringLiteral("groupWindowsHeader")));
  windows_ = new GroupWindowsEditor();
  // The windows are kept inside the settings JSON rather than in a field of their own. This
  // handler leaves settingsVersion alone, so editing a window does not by itself replace the
  // settings editor above.
  connect(windows_, &GroupWindowsEditor::changed, this, [this](const QJsonArray &windows) {
    state_.settings = tournament_form::withGroupWindows(state_.settings, windows);
    changed();
  });
  windowsColumn->addWidget(windows_);
  column->addWidget(windowsSection_);

  // A suggestion taken in the card goes through the same public method that callers outside use,
  // so both end in the same state change and render.
  players_ =
      new AvailablePlayersCard([this](const QJsonObject &patch) { applyCandidatePatch(patch); });
  playersSection_ = new CollapsibleSection(QStringLiteral("Jugadores disponibles"), players_);
  playersSection_->setObjectName(QStringLiteral("availablePlayersSection"));
  playersSection_->setSubtitle(QStringLiteral("Cuántos jugadores del club encajan con esta "
                                              "categoría y fechas, con sugerencias para ampliar."));
  column->addWidget(playersSection_);

  // Enter in the name moves on to the gender, as it always did, rather than saving half a form.
  page_->keepEnterIn(nameField_->lineEdit());
  page_->finishForm(Page::Opens::withRender);
  // Kept because showState disables it for an incomplete form, on top of what the page does while
  // busy.
  saveButton_ = page_->saveButton();
}

void TournamentFormScreen::buildGeneral(QVBoxLayout *column) {
  column->addWidget(
      sectionHeader(QStringLiteral("DATOS GENERALES"), QStringLiteral("generalHeader")));
  nameField_ =
      textField(QStringLiteral("Nombre del torneo *"), QStringLiteral("Ej: Torneo Apertura 2026"),
                QStringLiteral("tournamentNameTextField"));
  // Goes through typeName instead of assigning state_.name, because the state also tracks the
  // automatic name beside the typed one.
  connect(nameField_, &TextField::textEdited, this, [this](const QString &text) {
    tournament_form::typeName(state_, text);
    changed();
  });
  column->addWidget(nameField_);

  // "Mixto" has no stored value: its choice carries an empty string, which the handler turns into
  // nullopt and showState turns back with value_or. Picking "Femenino" stores "femenino"; picking
  // "Mixto" afterwards clears the optional.
  genderBox_ = new ValueDropDown(QStringLiteral("Género"),
                                 {{QString(), QStringLiteral("Mixto")},
                                  {QStringLiteral("masculino"), QStringLiteral("Masculino")},
                                  {QStringLiteral("femenino"), QStringLiteral("Femenino")}});
  genderBox_->setObjectName(QStringLiteral("genderDropDown"));
  connect(nameField_, &TextField::returnPressed, this,
          [this] { genderBox_->comboBox()->setFocus(); });
  connect(genderBox_, &ValueDropDown::valueChanged, this, [this](const QVariant &picked) {
    const QString gender = picked.toString();
    state_.genderType = gender.isEmpty() ? std::nullopt : std::optional<QString>(gender);
    changed();
  });
  column->addWidget(genderBox_);

  category_ = new CategorySelector();
  // All four fields are taken from one choice, so a mode is never stored with the numbers of the
  // mode before it.
  connect(category_, &CategorySelector::changed, this, [this](const CategoryChoice &choice) {
    state_.categoryMode = choice.mode;
    state_.categoryMin = choice.min;
    state_.categoryMax = choice.max;
    state_.categorySum = choice.sum;
    changed();
  });
  column->addWidget(category_);

  durationBox_ = new ValueDropDown(QStringLiteral("Duración de partidos"), durationChoices());
  durationBox_->setObjectName(QStringLiteral("matchDurationDropDown"));
  // The duration matters beyond this box: showState also hands it to the group windows editor,
  // which is updated on the render that follows.
  connect(durationBox_, &ValueDropDown::valueChanged, this, [this](const QVariant &picked) {
    state_.matchDurationMinutes = setup_parts::pickedInt(picked, state_.matchDurationMinutes);
    changed();
  });
  column->addWidget(setup_parts::withTrailing(
      durationBox_, InfoHint::named(QStringLiteral("tournament.match_duration"), 18)));
  durationHelp_ = setup_parts::mutedLine(QString(), QStringLiteral("matchDurationHelpLabel"), 2);
  column->addWidget(durationHelp_);
}

// Builds both ways of giving the capacity, a card that only tells it and a field to type it.
// showState shows exactly one of them, depending on whether the kind derives its capacity from its
// settings.
void TournamentFormScreen::buildRegistration(QVBoxLayout *column) {
  column->addWidget(
      sectionHeader(QStringLiteral("INSCRIPCIÓN"), QStringLiteral("registrationHeader")));
  cupoCard_ = new CardFrame(tintedLook());
  cupoCard_->setObjectName(QStringLiteral("maxPairsInfoCard"));
  auto *cupoColumn = new QVBoxLayout(cupoCard_);
  cupoLabel_ = setup_parts::heading(QString(), QStringLiteral("cupoLabel"));
  cupoColumn->addWidget(cupoLabel_);
  cupoSubtitle_ = setup_parts::mutedLine(QString(), QStringLiteral("cupoSubtitleLabel"));
  cupoColumn->addWidget(cupoSubtitle_);
  column->addWidget(cupoCard_);

  // Starts without a label, since whether it counts players or pairs depends on the kind;
  // showState sets the label and the accessible name together.
  maxPairsField_ =
      textField(QString(), QStringLiteral("Ej: 16"), QStringLiteral("maxPairsTextField"));
  // Stored as typed, not as a number, so a half-typed or wrong entry stays in the field while
  // showState judges it.
  connect(maxPairsField_, &TextField::textEdited, this, [this](const QString &text) {
    state_.maxPairsText = text;
    changed();
  });
  column->addWidget(maxPairsField_);

  soloTile_ = new SwitchTile(QStringLiteral("Permitir inscripción individual"),
                             QStringLiteral("Los jugadores pueden inscribirse sin pareja"));
  soloTile_->setObjectName(QStringLiteral("allowSoloSwitch"));
  soloTile_->setTitleTrailing(InfoHint::named(QStringLiteral("tournament.allow_solo"), 16));
  // showState drives this switch too, through setChecked. The comparison makes a toggle that only
  // repeats the state do nothing, so showing the form does not ask for another render.
  connect(soloTile_, &SwitchTile::toggled, this, [this](bool on) {
    if (state_.allowSolo != on) {
      state_.allowSolo = on;
      changed();
    }
  });
  column->addWidget(soloTile_);
}

// Creates all the price widgets whatever the kind; showPrices decides which are visible. Each
// money field reports its text, which is stored together with a flag saying that the price was
// edited.
void TournamentFormScreen::buildPrices(QVBoxLayout *column) {
  column->addWidget(
      sectionHeader(QStringLiteral("PRECIO Y PREMIOS"), QStringLiteral("pricesHeader")));
  pairPriceField_ =
      new MoneyField(QStringLiteral("Precio por pareja *"), QStringLiteral("Ej: 10.000"), QString(),
                     state_.currency, [this](const QString &text) {
                       state_.pairPriceText = text;
                       state_.pairPriceEdited = true;
                       changed();
                     });
  pairPriceField_->setObjectName(QStringLiteral("pairPriceMoneyField"));
  column->addWidget(pairPriceField_);

  autoLine_ = new CardFrame(tintedLook());
  autoLine_->setObjectName(QStringLiteral("autoIndividualLine"));
  auto *autoRow = new QHBoxLayout(autoLine_);
  autoLabel_ = new QLabel();
  autoLabel_->setObjectName(QStringLiteral("autoIndividualLabel"));
  autoLabel_->setWordWrap(true);
  autoLabel_->setTextFormat(Qt::PlainText);
  setTextStyle(autoLabel_, theme::TextStyle::bodySmall);
  autoRow->addWidget(autoLabel_, 1);
  editIndividual_ = textButton(QStringLiteral("Editar"), QStringLiteral("editIndividualButton"));
  // Switches from the automatic half to a price of its own. If the field has no amount yet and a
  // half is known, it starts from that half; an amount already there is kept.
  connect(editIndividual_, &QPushButton::clicked, this, [this] {
    state_.customIndividualPrice = true;
    const std::optional<qint64> half = tournament_form::autoIndividualUnits(state_);
    if (!playerPriceField_->cents() && half) {
      // The half is in whole units and the field takes cents: 5000 units become 500000 cents. The
      // resulting text must go into the state as well, or the next showPrices would write the old
      // text back over it.
      playerPriceField_->setCents(*half * 100);
      state_.playerPriceText = playerPriceField_->text();
      state_.playerPriceEdited = true;
    }
    changed();
  });
  autoRow->addWidget(editIndividual_);
  column->addWidget(autoLine_);

  playerPriceField_ = new MoneyField(QString(), QStringLiteral("Ej: 5.000"), QString(),
                                     state_.currency, [this](const QString &text) {
                                       state_.playerPriceText = text;
                                       state_.playerPriceEdited = true;
                                       changed();
                                     });
  playerPriceField_->setObjectName(QStringLiteral("playerPriceMoneyField"));
  column->addWidget(playerPriceField_);
  backToHalf_ = textButton(QStringLiteral("Volver a la mitad automática"),
                           QStringLiteral("backToHalfButton"));
  // Only the flag changes. The amount typed before stays in the state and in the hidden field, so
  // "Editar" brings it back instead of starting from the half again.
  connect(backToHalf_, &QPushButton::clicked, this, [this] {
    state_.customIndividualPrice = false;
    changed();
  });
  column->addWidget(backToHalf_, 0, Qt::AlignLeft);

  prizes_ = new TournamentPrizesEditor();
  connect(prizes_, &TournamentPrizesEditor::changed, this,
          [this](const QList<TournamentPrize> &prizes) {
            state_.prizes = prizes;
            changed();
          });
  column->addWidget(prizes_);
}

void TournamentFormScreen::buildDates(QVBoxLayout *column) {
  column->addWidget(sectionHeader(QStringLiteral("FECHAS"), QStringLiteral("datesHeader")));
  // `which` names the date a row edits and is captured by value, because the click comes long
  // after this method has returned. askDay and pickDay take "start" and "end" as such and anything
  // else as the deadline.
  const auto row = [this](const QString &title, const QString &objectName, const QString &which) {
    auto *picker = new PickerRow(title, objectName, QStringLiteral("calendar_today"));
    connect(picker, &QPushButton::clicked, this, [this, which] { askDay(which); });
    return picker;
  };
  startRow_ = row(QStringLiteral("Fecha de inicio *"), QStringLiteral("startDateButton"),
                  QStringLiteral("start"));
  column->addWidget(startRow_);
  endRow_ =
      row(QStringLiteral("Fecha de fin *"), QStringLiteral("endDateButton"), QStringLiteral("end"));
  column->addWidget(endRow_);
  auto *deadline = new QWidget();
  auto *deadlineRow = new QHBoxLayout(deadline);
  deadlineRow->setContentsMargins(0, 0, 0, 0);
  deadlineRow_ = row(QStringLiteral("Cierre de inscripciones"), QStringLiteral("deadlineButton"),
                     QStringLiteral("deadline"));
  deadlineRow->addWidget(deadlineRow_, 1);
  // Only the deadline can be removed again, as the form works without one; start and end have no
  // such button and can only be replaced by another day.
  clearDeadline_ = new QToolButton();
  clearDeadline_->setObjectName(QStringLiteral("clearDeadlineButton"));
  setKind(clearDeadline_, theme::ButtonKind::icon);
  clearDeadline_->setIcon(materialIcon(QStringLiteral("clear")));
  clearDeadline_->setIconSize(QSize(theme::sizes::icon, theme::sizes::icon));
  clearDeadline_->setFixedSize(theme::sizes::iconButton, theme::sizes::iconButton);
  clearDeadline_->setToolTip(QStringLiteral("Quitar cierre de inscripciones"));
  clearDeadline_->setAccessibleName(clearDeadline_->toolTip());
  connect(clearDeadline_, &QToolButton::clicked, this, [this] {
    state_.inscriptionDeadline.reset();
    changed();
  });
  deadlineRow->addWidget(clearDeadline_);
  column->addWidget(deadline);
}

// Both halves are needed. Until the page has loaded its record the state holds plain defaults,
// which might look complete enough to save.
bool TournamentFormScreen::canSave() const {
  return page_->isLoaded() && tournament_form::canSave(state_);
}

// If the patch moves settingsVersion, the render that follows replaces the settings editor with
// one built from the patched settings.
void TournamentFormScreen::applyCandidatePatch(const QJsonObject &patch) {
  tournament_form::applyCandidatePatch(state_, patch);
  changed();
}

// The last argument of pickStart is true only for a new form, so moving the start can be handled
// differently there than in an edit. Any key other than "start" or "end" sets the deadline.
void TournamentFormScreen::pickDay(const QString &which, const QDate &day) {
  if (which == QStringLiteral("start")) {
    tournament_form::pickStart(state_, day, !isEditing());
  } else if (which == QStringLiteral("end")) {
    tournament_form::pickEnd(state_, day);
  } else {
    tournament_form::pickDeadline(state_, day);
  }
  changed();
}

// Handlers change state_ and call this; they leave the widgets to showState, which render reaches.
// That keeps fields that depend on each other, such as prices and capacity, in step.
void TournamentFormScreen::changed() {
  scheduleRender();
}

void TournamentFormScreen::render() {
  // Watching, rather than reading, makes the form render again when the list arrives or is
  // reloaded.
  const AsyncValue<QList<TournamentOut>> list = ref().watch(tournamentsListProvider);
  // Filled once, then shown at once, so that what the page takes as "unchanged" is what it
  // shows; later loads never fill it again.
  if (isEditing()) {
    // isEditing() means that tournamentId_ holds a value, so it can be dereferenced here.
    page_->renderRecord(recordOf(list, *tournamentId_), [this](const TournamentOut &tournament) {
      tournament_form::copyExisting(state_, tournament);
      showState();
    });
  } else {
    page_->renderRecord(listAsRecord(list), [this](const QList<TournamentOut> &tournaments) {
      // Without an earlier tournament of the kind the state keeps the defaults it was created
      // with, and the form opens with those.
      if (const TournamentOut *source = firstOfKind(tournaments, state_.kind)) {
        tournament_form::copyDefaultsFrom(state_, *source);
      }
      showState();
    });
  }
  // Runs on every render, including those before the record is there and those after each edit,
  // when the fill callbacks above do not run.
  showState();
}

// Can run twice within one render, from the fill callback and again at its end, so every step has
// to be repeatable: it only writes what the state says and must not change the state.
void TournamentFormScreen::showState() {
  const bool americano = state_.kind == americanoKind;
  kindIcon_->setIconName(tournamentKindIcon(state_.kind));
  kindLabel_->setText(tournamentKindLabel(state_.kind));
  setTextKeepingCaret(nameField_, state_.name);
  genderBox_->setValue(state_.genderType.value_or(QString()),
                       state_.genderType.value_or(QString()));
  category_->update(
      {state_.categoryMode, state_.categoryMin, state_.categoryMax, state_.categorySum});
  durationBox_->setValue(state_.matchDurationMinutes,
                         QString::number(state_.matchDurationMinutes) + QStringLiteral(" minutos"));
  durationHelp_->setText(americano
                             ? QStringLiteral("Tiempo reservado por ronda en la cancha "
                                              "(incluye cambio). Típico americano: 25-35 min.")
                             : QStringLiteral("Tiempo reservado por partido en la cancha."));
  // Comes before the cast below, so that an editor created in this very pass also receives the
  // expected number of players.
  replaceEditor();
  // The cast gives null for other editors and also when there is no editor, so both are skipped.
  // It carries the maximum typed further down the form up to the americano settings, without
  // rebuilding their editor.
  if (auto *americanoEditor = qobject_cast<AmericanoSettingsForm *>(editor_)) {
    americanoEditor->setExpectedPlayers(tournament_form::resolveMaxPairs(state_));
  }

  const bool derived = tournament_form::cupoDerived(state_.kind);
  cupoCard_->setVisible(derived);
  maxPairsField_->setVisible(!derived);
  if (derived) {
    // Limits only the number shown: no capacity shows 0, and 2000 would show 1024. Saving calls
    // resolveMaxPairs itself and does not use this limited value.
    const int capacity = std::clamp(tournament_form::resolveMaxPairs(state_).value_or(0), 0, 1024);
    cupoLabel_->setText(QStringLiteral("Cupo: ") + QString::number(capacity) +
                        QStringLiteral(" parejas"));
    cupoSubtitle_->setText(
        state_.kind == groupsKind
            ? QStringLiteral(
                  "Se deriva de la cantidad de grupos x tamaño de grupo. Cambialos arriba.")
            : QStringLiteral("Se deriva del tamaño del cuadro. Cambialo arriba en \"Parámetros del "
                             "torneo\"."));
  } else {
    maxPairsField_->setLabel(americano ? QStringLiteral("Máximo de jugadores *")
                                       : QStringLiteral("Máximo de parejas *"));
    maxPairsField_->setAccessibleName(maxPairsField_->label());
    setTextKeepingCaret(maxPairsField_, state_.maxPairsText);
    // An empty field shows no error here. Text that does not parse counts as 0 and is refused like
    // a number that is too small: "3" is an error in an americano, where the least is 4, but fine
    // for pairs, where it is 2.
    const int least = americano ? 4 : 2;
    maxPairsField_->setErrorText(!state_.maxPairsText.trimmed().isEmpty() &&
                                         parseWholeNumber(state_.maxPairsText).value_or(0) < least
                                     ? (americano ? QStringLiteral("Mínimo 4 jugadores")
                                                  : QStringLiteral("Mínimo 2 parejas"))
                                     : QString());
  }
  // Hiding the switch does not clear allowSolo, which may still be true in an americano;
  // showPrices checks the kind as well for that reason.
  soloTile_->setVisible(!americano);
  soloTile_->setChecked(state_.allowSolo);
  showPrices();
  prizes_->update(state_.prizes);
  showDates();

  windowsSection_->setVisible(state_.kind == groupsKind);
  if (state_.kind == groupsKind) {
    // A start or end not chosen yet is passed as an invalid QDate.
    const GroupWindowsEditor::Values values{tournament_form::groupWindows(state_.settings),
                                            state_.startsAt ? state_.startsAt->date() : QDate(),
                                            state_.endsAt ? state_.endsAt->date() : QDate(),
                                            state_.matchDurationMinutes,
                                            tournament_form::settingsGroupSize(state_.settings)};
    // Compares with what the editor was last given, so that a keystroke in the name does not push
    // the same windows into it again. windowsShown_ starts empty, which makes the first pass
    // always update. A field added to Values must be compared here too, or a change in it alone
    // would never reach the editor.
    const bool same = windowsShown_ && windowsShown_->windows == values.windows &&
                      windowsShown_->startDate == values.startDate &&
                      windowsShown_->endDate == values.endDate &&
                      windowsShown_->matchDurationMinutes == values.matchDurationMinutes &&
                      windowsShown_->groupSize == values.groupSize;
    if (!same) {
      windowsShown_ = values;
      windows_->update(values);
    }
  }
  players_->setValues(tournament_form::buildCandidatesQuery(state_),
                      tournament_form::targetPlayersCount(state_));

  page_->setBusy(saving_.isBusy(), picking_.isBusy());
  // Comes after setBusy so that it has the last word, and only ever disables: enabling is left to
  // the page. While a save runs, the button is left as setBusy put it.
  if (!saving_.isBusy() && !tournament_form::canSave(state_)) {
    saveButton_->setEnabled(false);
  }
}

// Four cases: an americano shows only the player price. Otherwise the pair price shows, alone when
// solo entry is off, with the automatic line when it is on, or with the player field and the way
// back to the half when a custom price was chosen.
void TournamentFormScreen::showPrices() {
  const bool americano = state_.kind == americanoKind;
  pairPriceField_->setVisible(!americano);
  setTextKeepingCaret(pairPriceField_, state_.pairPriceText);
  const bool individualBlock = !americano && state_.allowSolo;
  autoLine_->setVisible(individualBlock && !state_.customIndividualPrice);
  // The text is set even while the line is hidden, so it is right as soon as the line appears.
  // Without a known half the sentence explains the rule and names no amount.
  const std::optional<qint64> half = tournament_form::autoIndividualUnits(state_);
  autoLabel_->setText(half ? QStringLiteral("Individual (se anota solo): ") + state_.currency +
                                 QLatin1Char(' ') + formatMoneyInput(*half * 100) +
                                 QStringLiteral(" — la mitad de la pareja.")
                           : QStringLiteral("Individual (se anota solo): la mitad del precio por "
                                            "pareja."));
  // One field and one stored text serve two purposes: the price of every player in an americano,
  // and the price of someone who signs up alone elsewhere. Hence the label and helper text are set
  // again on each pass.
  const bool playerField = americano || (individualBlock && state_.customIndividualPrice);
  playerPriceField_->setVisible(playerField);
  playerPriceField_->setLabel(americano ? QStringLiteral("Precio por jugador *")
                                        : QStringLiteral("Precio por jugador individual *"));
  playerPriceField_->setAccessibleName(playerPriceField_->label());
  playerPriceField_->setHelperText(
      americano ? QStringLiteral("Cuánto paga cada jugador inscripto.")
                : QStringLiteral("Cuánto paga cada jugador que se anota solo."));
  setTextKeepingCaret(playerPriceField_, state_.playerPriceText);
  backToHalf_->setVisible(individualBlock && state_.customIndividualPrice);
}

void TournamentFormScreen::showDates() {
  startRow_->setValue(dayText(state_.startsAt, QStringLiteral("Elegir fecha")));
  endRow_->setValue(dayText(state_.endsAt, QStringLiteral("Elegir fecha")));
  deadlineRow_->setValue(dayText(state_.inscriptionDeadline, QStringLiteral("Sin definir")));
  // A missing start or end is marked as an error from the moment the form opens; a missing
  // deadline just reads "Sin definir".
  setStyleRole(startRow_, state_.startsAt ? theme::StyleRole::none : theme::StyleRole::error);
  setStyleRole(endRow_, state_.endsAt ? theme::StyleRole::none : theme::StyleRole::error);
  clearDeadline_->setVisible(state_.inscriptionDeadline.has_value());
}

void TournamentFormScreen::replaceEditor() {
  // Compares versions, not settings. The editor's own edits change the settings on each keystroke,
  // and rebuilding it for those would take the focus from the person typing. editorVersion_ starts
  // at -1 so that the first pass builds one.
  if (editorVersion_ == state_.settingsVersion) {
    return;
  }
  editorVersion_ = state_.settingsVersion;
  if (editor_) {
    editorHolder_->removeWidget(editor_);
    editor_->hide();
    // Out of the form at once: what the form compares to tell a change holds only what it shows.
    editor_->setParent(nullptr);
    // With no parent left, nothing else would free it. Deleting later instead of now lets a call
    // still running inside the old editor finish first.
    editor_->deleteLater();
  }
  // May be null for a kind without an editor; kindSettings() then returns null. Assigning it
  // either way also drops the pointer to the editor just retired.
  editor_ =
      kindSettingsEditorFor(state_.kind, state_.settings, tournament_form::resolveMaxPairs(state_));
  if (editor_) {
    // Assigns the settings but not settingsVersion, so the editor that sent the change stays in
    // place on the next render.
    connect(editor_, &KindSettingsEditor::changed, this, [this](const QJsonObject &settings) {
      state_.settings = tournament_form::settingsFromEditor(state_, settings);
      changed();
    });
    editorHolder_->addWidget(editor_);
  }
}

// No date can be changed while a save is running, since the request already carries its own copy
// of the state.
void TournamentFormScreen::askDay(const QString &which) {
  if (saving_.isBusy()) {
    return;
  }
  const std::optional<QDateTime> current = which == QStringLiteral("start") ? state_.startsAt
                                           : which == QStringLiteral("end")
                                               ? state_.endsAt
                                               : state_.inscriptionDeadline;
  const QDate today = Clock::today();
  // Without a date the picker opens a week ahead: on 1 March it starts at 8 March. The range
  // offered runs from today to 365 days later.
  const QDate initial = current ? current->date() : Clock::now().addDays(7).date();
  askThen(
      this, picking_,
      [initial, today](QWidget *anchor) {
        return pickDate(anchor, initial, today, today.addDays(365));
      },
      [this, which](const std::optional<QDate> &day) {
        // Closing the picker without a choice gives nullopt and leaves the date as it was.
        if (day) {
          pickDay(which, *day);
        }
      },
      [this](const ActionFailure &failure) { showSnackBar(this, failure.message); });
}

void TournamentFormScreen::save() {
  // Read once, not watched: a save needs the club selected at this moment, and a later change of
  // club must not affect it.
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  if (!clubId || !page_->isLoaded()) {
    return;
  }
  // The field says why; an amount it refuses must not be read as "no price".
  if (pairPriceField_->refuses() || playerPriceField_->refuses()) {
    return;
  }
  // Checks the state with the resolved capacity, typed or derived, and tells the person the
  // problem in words; a disabled button alone could not explain it.
  if (const std::optional<QString> problem =
          tournament_form::validateForm(state_, tournament_form::resolveMaxPairs(state_))) {
    showSnackBar(this, *problem);
    return;
  }
  const auto repository = ref().read(tournamentsRepositoryProvider);
  const std::optional<QString> tournamentId = tournamentId_;
  // Both requests are built now, though only one is sent, so that edits made later cannot alter
  // what goes out.
  const TournamentInput created = tournament_form::createInput(state_);
  const TournamentUpdateInput change = tournament_form::updateInput(state_);
  const WeakContainer container(ref().container());
  // The task captures values and never `this`, so it can go on after the form is gone. The
  // callbacks that do use `this` are passed separately.
  runLastingAction(
      this, saving_,
      [repository, clubId = *clubId, tournamentId, created,
       change]() -> QCoro::Task<TournamentOut> {
        // This lambda is a coroutine and reads its captures from the closure object, which
        // therefore has to live until the task ends.
        if (tournamentId) {
          QCoro::Task<TournamentOut> updating =
              repository->updateTournament(clubId, *tournamentId, change);
          co_return co_await std::move(updating);
        }
        QCoro::Task<TournamentOut> creating = repository->createTournament(clubId, created);
        co_return co_await std::move(creating);
      },
      // The list shows what was saved also when the form was closed before the answer came.
      reloadEffects<TournamentOut>(container, tournamentsListProvider),
      [this](const TournamentOut &saved) {
        // An edit returns to the list. A new tournament opens its own detail page instead, which
        // is possible only now, because its id comes with the answer.
        if (isEditing()) {
          page_->leaveTo(routes::tournaments());
          return;
        }
        showSnackBar(this, QStringLiteral("Torneo creado. Subí una imagen para promocionarlo."),
                     std::chrono::milliseconds(4000));
        page_->leaveTo(routes::tournamentDetail(saved.id));
      },
      [this](const ActionFailure &failure) {
        // The form stays open with everything typed still in the state, and the render lets the
        // page drop its busy look so that saving can be tried again.
        showSnackBar(this, failure.message);
        scheduleRender();
      });
  // Renders at once after starting, so that the page shows the save as busy without waiting for
  // the answer.
  scheduleRender();
}
