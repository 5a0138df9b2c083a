/*
 * Collects a name, a format and a list of pairs, and creates a tournament from them in one
 * request. The chosen format lives in kind_ and the pairs in pairs_; handlers change those members
 * and schedule render(), which brings the chips, the count and the pair cards in line with them.
 * submit() checks the input, sends it and shows any problem in the error box. On success the
 * screen is replaced by the agenda of the new tournament.
 */
#include "screens/tournaments/tournament_quick_create_screen.h"

#include "core/router/router.h"
#include "core/state/weak_container.h"
#include "core/theme/app_theme.h"
#include "core/theme/style_role.h"
#include "core/theme/theme_tokens.h"
#include "core/ui/keyed_list.h"
#include "core/ui/lasting_action.h"
#include "providers/selected_club_provider.h"
#include "providers/tournament_providers.h"
#include "screens/tournaments/quick_pair_card.h"
#include "screens/tournaments/setup_parts.h"
#include "screens/tournaments/tournament_kinds.h"
#include "screens/tournaments/tournaments_routes.h"
#include "widgets/card_frame.h"
#include "widgets/chip.h"
#include "widgets/flow_layout.h"
#include "widgets/material_button.h"
#include "widgets/page.h"
#include "widgets/text_field.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int startingPairs = 4;

// Leaves one kind out of the chips. kind_ has to start as a kind accepted here, or no chip would
// be checked at first.
bool offered(const QString &kind) {
  return kind != QStringLiteral("americano");
}

} // namespace

TournamentQuickCreateScreen::TournamentQuickCreateScreen(QWidget *parent) : Screen(parent) {
  setObjectName(QStringLiteral("tournamentQuickCreateScreen"));
  // The pairs exist before any widget, so the first render() already has four cards to fill.
  pairs_ = quick_create::resized({}, startingPairs);
  // What it shows is what the person types: nothing of the service's for F5 to read again.
  auto *page = new Page(this, body(), ref(),
                        PageSpec{.kind = PageKind::detail,
                                 .name = QStringLiteral("quickCreate"),
                                 .title = QStringLiteral("Cargar resultados"),
                                 .maxWidth = theme::sizes::formMaxWidth});
  QVBoxLayout *column = page->column();
  column->setSpacing(theme::spacing::md);
  column->addWidget(setup_parts::heading(QStringLiteral("Armá un torneo para cargar resultados"),
                                         QStringLiteral("quickCreateHeading")));
  column->addWidget(setup_parts::mutedLine(
      QStringLiteral("Elegí el formato, sumá las parejas (jugadores del sistema o nombres libres) "
                     "y después cargás los resultados de cada partido."),
      QStringLiteral("quickCreateIntroLabel")));

  name_ = new TextField(QStringLiteral("Nombre del torneo"));
  name_->setObjectName(QStringLiteral("quickNameTextField"));
  name_->setAccessibleName(name_->label());
  column->addWidget(name_);

  column->addWidget(
      setup_parts::heading(QStringLiteral("Formato"), QStringLiteral("formatHeading")));
  auto *chipsBox = new QWidget();
  auto *chips = new FlowLayout(chipsBox, theme::spacing::sm, theme::spacing::sm);
  chips->setContentsMargins(0, 0, 0, 0);
  auto *group = new QButtonGroup(this);
  group->setExclusive(true);
  for (const TournamentKindInfo &info : kTournamentKinds) {
    if (!offered(info.value)) {
      continue;
    }
    auto *chip = new Chip(info.label);
    chip->setObjectName(QStringLiteral("kindChip_") + info.value);
    chip->setIconName(info.icon);
    chip->setChecked(info.value == kind_);
    group->addButton(chip);
    // The value is copied into the handler, so it does not depend on the loop variable. Clicking
    // the checked chip again only stores the same kind.
    connect(chip, &QAbstractButton::clicked, this, [this, value = info.value] {
      kind_ = value;
      scheduleRender();
    });
    kindChips_.append(chip);
    chips->addWidget(chip);
  }
  column->addWidget(chipsBox);
  kindDescription_ = setup_parts::mutedLine(QString(), QStringLiteral("kindDescriptionLabel"));
  column->addWidget(kindDescription_);

  auto *countRow = new QHBoxLayout();
  countRow->addWidget(
      setup_parts::heading(QStringLiteral("Parejas:"), QStringLiteral("pairsLabel")));
  minus_ = textButton(QString(), QStringLiteral("fewerPairsButton"));
  minus_->setIconName(QStringLiteral("remove"));
  minus_->setAccessibleName(QStringLiteral("Una pareja menos"));
  // Both buttons may ask for a count out of range; setPairsCount() brings it back within the
  // limits.
  connect(minus_, &QPushButton::clicked, this, [this] { setPairsCount(int(pairs_.size()) - 1); });
  countRow->addWidget(minus_);
  count_ = setup_parts::heading(QString(), QStringLiteral("pairsCountLabel"));
  countRow->addWidget(count_);
  plus_ = textButton(QString(), QStringLiteral("morePairsButton"));
  plus_->setIconName(QStringLiteral("add"));
  plus_->setAccessibleName(QStringLiteral("Una pareja más"));
  connect(plus_, &QPushButton::clicked, this, [this] { setPairsCount(int(pairs_.size()) + 1); });
  countRow->addWidget(plus_);
  countRow->addStretch(1);
  column->addLayout(countRow);

  auto *pairsBox = new QWidget();
  pairsColumn_ = setup_parts::column(pairsBox, theme::spacing::md);
  column->addWidget(pairsBox);
  // Places follow their pair by position: pairs come and go only at the end.
  cards_ = new KeyedList<PairItem, QuickPairCard, QString>(
      pairsColumn_, [](const PairItem &item) { return QString::number(item.index); },
      [this](const PairItem &item) {
        // A card reports its position and its whole pair. The position is checked because the list
        // may have become shorter than it. The render that follows hands the same pair back to the
        // card through the update function below.
        auto *card = new QuickPairCard([this](int index, const quick_create::Pair &pair) {
          if (index < pairs_.size()) {
            pairs_[index] = pair;
            scheduleRender();
          }
        });
        card->update(item.index, item.pair);
        return card;
      },
      [](QuickPairCard *card, const PairItem &item) { card->update(item.index, item.pair); });

  CardMetrics errorLook;
  errorLook.background = theme::color(theme::colors::errorTint);
  errorLook.border = theme::color(theme::colors::errorTint);
  errorLook.padding = QMargins(12, 10, 12, 10);
  auto *errorCard = new CardFrame(errorLook);
  errorBox_ = errorCard;
  auto *errorRow = new QVBoxLayout(errorCard);
  error_ = new QLabel();
  error_->setObjectName(QStringLiteral("quickCreateErrorLabel"));
  // The text can come from a failed request, so it is shown literally; by default a QLabel would
  // interpret text that looks like markup.
  error_->setTextFormat(Qt::PlainText);
  error_->setWordWrap(true);
  setStyleRole(error_, theme::StyleRole::error);
  errorRow->addWidget(error_);
  // The box starts hidden and only showError() changes that, so an empty card never takes up space
  // in the column.
  errorBox_->hide();
  column->addWidget(errorBox_);

  auto *buttons = new QHBoxLayout();
  cancel_ = outlinedButton(QStringLiteral("Cancelar"), QStringLiteral("cancelButton"));
  connect(cancel_, &QPushButton::clicked, this, [this] { Router::of(this).pop(); });
  buttons->addWidget(cancel_, 1);
  create_ =
      filledButton(QStringLiteral("Crear y cargar resultados"), QStringLiteral("createButton"));
  create_->setIconName(QStringLiteral("check"));
  connect(create_, &QPushButton::clicked, this, [this] { submit(); });
  buttons->addWidget(create_, 1);
  column->addLayout(buttons);
  column->addStretch(1);
  page->showSections(false);
}

// The keyed list is not a QObject child of the screen, so it is deleted by hand, while the column
// it works on still exists.
TournamentQuickCreateScreen::~TournamentQuickCreateScreen() {
  delete cards_;
}

// Takes the wanted total, not a difference: with four pairs, the plus button passes 5. Because the
// clamp is here, other callers are held to the same limits as the buttons. The cards follow at the
// next render, not on return.
void TournamentQuickCreateScreen::setPairsCount(int count) {
  pairs_ = quick_create::resized(
      pairs_, std::clamp(count, quick_create::fewestPairs, quick_create::mostPairs));
  scheduleRender();
}

QList<QuickPairCard *> TournamentQuickCreateScreen::pairCards() const {
  return cards_->ordered();
}

// Rewrites the widgets from the members and can run any number of times. The name field is not
// touched, since its text is kept nowhere else and submit() reads it from there.
void TournamentQuickCreateScreen::render() {
  // The order of the chips does not matter. Qt refuses to uncheck the checked button of an
  // exclusive group, so the old chip may keep its mark for a moment, until checking the new one
  // clears it.
  for (Chip *chip : kindChips_) {
    chip->setChecked(chip->objectName() == QStringLiteral("kindChip_") + kind_);
  }
  // A kind that is not in the table gives an empty line instead of a null dereference.
  kindDescription_->setText(findTournamentKind(kind_) ? findTournamentKind(kind_)->description
                                                      : QString());
  count_->setText(QString::number(pairs_.size()));
  // leaving_ keeps the buttons busy after the request has succeeded, when creating_ alone could
  // already be idle while the screen is still visible.
  const bool busy = creating_.isBusy() || leaving_;
  // These limits are the ones setPairsCount() clamps to, so a button is disabled exactly when
  // pressing it would change nothing.
  minus_->setEnabled(pairs_.size() > quick_create::fewestPairs);
  plus_->setEnabled(pairs_.size() < quick_create::mostPairs);
  QList<PairItem> items;
  for (int index = 0; index < pairs_.size(); ++index) {
    items.append({index, pairs_.at(index)});
  }
  cards_->setItems(items);
  cancel_->setEnabled(!busy);
  create_->setBusy(busy);
}

// An empty text clears the message and hides the box, which is how submit() removes the error of
// an earlier attempt.
void TournamentQuickCreateScreen::showError(const QString &text) {
  error_->setText(text);
  errorBox_->setVisible(!text.isEmpty());
}

void TournamentQuickCreateScreen::submit() {
  showError(QString());
  // The input is checked before anything is sent, and only the problem returned here is shown;
  // pairs and name stay as typed for another try.
  if (const std::optional<QString> problem = quick_create::problemWith(name_->text(), pairs_)) {
    showError(*problem);
    return;
  }
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  if (!clubId) {
    return;
  }
  const auto repository = ref().read(tournamentsRepositoryProvider);
  // The input is built once, as a value. Pairs edited while the request runs change pairs_ but not
  // what was sent.
  const QuickTournamentInput input = quick_create::inputFor(name_->text(), kind_, pairs_);
  const WeakContainer container(ref().container());
  // The request captures the repository, the club and the input by value and not the screen, so
  // sending it needs nothing from the widgets.
  runLastingAction(
      this, creating_,
      [repository, clubId = *clubId, input] {
        return repository->quickCreateTournament(clubId, input);
      },
      // The tournament exists whether or not the person waited for it.
      reloadEffects<TournamentOut>(container, tournamentsListProvider),
      [this](const TournamentOut &created) {
        // Set before navigating, and not reset anywhere, so a render on the way out still shows
        // the buttons as busy.
        leaving_ = true;
        Router::of(this).go(routes::tournamentAgenda(created.id));
      },
      [this](const ActionFailure &failure) {
        // The failure message goes through extractError() before it is shown. leaving_ is still
        // false here, so the form can be used again.
        showError(quick_create::extractError(failure.message));
        scheduleRender();
      });
  // The busy state reaches the buttons only through render(), so starting the action has to
  // schedule one.
  scheduleRender();
}
