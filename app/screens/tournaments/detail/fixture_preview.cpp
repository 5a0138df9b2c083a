/*
 * Shows a tournament's fixture before its matches exist: an empty message, a stage area with hint
 * and action buttons, and foldable groups of slots. The widgets are built once; update then
 * derives groups and stage from the input through the fixture plan functions, sets what is visible
 * and passes the groups to a keyed list. Button clicks go out through the two callbacks, and the
 * rebuild flag sent with one of them is the value left by the latest update.
 */
#include "screens/tournaments/detail/fixture_preview.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_tokens.h"
#include "widgets/material_button.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

QLabel *mutedText(const QString &objectName, QWidget *parent) {
  auto *label = new QLabel(parent);
  label->setObjectName(objectName);
  label->setWordWrap(true);
  setMuted(label);
  setTextStyle(label, theme::TextStyle::bodySmall);
  return label;
}

} // namespace

// Members are initialised in the order the header declares them. stage_ has to stay ahead of the
// labels and buttons that take it as parent, and groupsBox_ ahead of groups_, whose layout is
// installed on it.
FixturePreview::FixturePreview(QWidget *parent)
    : QWidget(parent), emptyText_(mutedText(QStringLiteral("fixtureEmptyLabel"), this)),
      stage_(new QWidget(this)), hint_(mutedText(QStringLiteral("fixtureHintLabel"), stage_)),
      generateMatches_(filledButton(QStringLiteral("Generar partidos"),
                                    QStringLiteral("generateMatchesButton"), stage_)),
      buildGroups_(filledButton(QString(), QStringLiteral("buildGroupsButton"), stage_)),
      groupsExplanation_(mutedText(QStringLiteral("buildGroupsExplanationLabel"), stage_)),
      groupsBox_(new QWidget(this)),
      groups_(
          new QVBoxLayout(groupsBox_), [](const GroupItem &item) { return item.title; },
          [this](const GroupItem &item) {
            // item.first is used only when the group is made. The refresh function leaves it
            // alone, so an update does not undo what the person folded or unfolded.
            auto *group = new FixtureGroupView(item.title, item.first, groupsBox_);
            group->setCountLabel(item.countLabel);
            group->setSlots(item.courtSlots);
            return group;
          },
          [](FixtureGroupView *group, const GroupItem &item) {
            group->setCountLabel(item.countLabel);
            group->setSlots(item.courtSlots);
          }) {
  setObjectName(QStringLiteral("fixturePreview"));
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(theme::spacing::md);
  emptyText_->setText(QStringLiteral("Sin partidos programados. Empezá por \"Programar partidos\" "
                                     "para definir horarios y canchas."));
  column->addWidget(emptyText_);

  auto *stage = new QVBoxLayout(stage_);
  stage->setContentsMargins(0, 0, 0, 0);
  stage->setSpacing(theme::spacing::sm);
  stage->addWidget(hint_);
  generateMatches_->setIconName(QStringLiteral("shuffle"));
  connect(generateMatches_, &QPushButton::clicked, this, [this] {
    // Until a callback has been set, a click does nothing; calling an empty std::function would
    // throw.
    if (onGenerateMatches_) {
      onGenerateMatches_();
    }
  });
  stage->addWidget(generateMatches_, 0, Qt::AlignLeft);
  connect(buildGroups_, &QPushButton::clicked, this, [this] {
    if (onBuildGroups_) {
      // Reads regroup_ at the time of the click, so it matches the button text showStage set last.
      onBuildGroups_(regroup_);
    }
  });
  stage->addWidget(buildGroups_);
  stage->addWidget(groupsExplanation_);
  column->addWidget(stage_);

  groupsBox_->layout()->setContentsMargins(0, 0, 0, 0);
  groupsBox_->layout()->setSpacing(theme::spacing::md);
  column->addWidget(groupsBox_);
}

// Settles visibility first, then the stage, then the groups. Each call recomputes everything from
// the input; apart from regroup_, nothing derived is kept outside the widgets.
void FixturePreview::update(const FixturePreviewInput &input) {
  const QList<FixtureGroup> fixture = fixtureGroups(input.courtSlots);
  const FixtureStage stage = fixtureStage(input.tournament, input.registrations);
  // The service draws the matches whether or not the agenda placed any yet: a tournament whose
  // pairs are in is offered its matches also before it has slots.
  const bool offers = stage.generateMatches || stage.buildGroups;
  // Three outcomes: no slots and no action shows only the message; no slots but an action shows
  // the stage without its hint; with slots, the stage, hint and groups appear even if neither
  // button does.
  emptyText_->setVisible(fixture.isEmpty() && !offers);
  stage_->setVisible(!fixture.isEmpty() || offers);
  hint_->setVisible(!fixture.isEmpty());
  groupsBox_->setVisible(!fixture.isEmpty());
  showStage(stage, input.tournament.kind, input.busy);
  if (fixture.isEmpty()) {
    // Clears the list as well as hiding its box, so groups() does not return groups from an
    // earlier update.
    groups_.setItems({});
    return;
  }
  QHash<QString, BracketSlotOut> firstRound;
  // The check for an empty list must precede first(), which requires at least one element.
  if (input.bracket && !input.bracket->rounds.isEmpty()) {
    for (const BracketSlotOut &slot : input.bracket->rounds.first()) {
      // When two bracket slots share a label, the first one is kept.
      if (slot.roundLabel && !firstRound.contains(*slot.roundLabel)) {
        firstRound.insert(*slot.roundLabel, slot);
      }
    }
  }

  QList<GroupItem> items;
  for (const FixtureGroup &group : fixture) {
    // items is still empty on the first pass only, which marks the earliest group as the one that
    // starts unfolded.
    GroupItem item{.title = group.title,
                   .countLabel = group.countLabel(),
                   .courtSlots = {},
                   .first = items.isEmpty()};
    for (const TournamentSlotOut &slot : group.courtSlots) {
      // The bracket is looked up by the raw label, not the group title: "PO-Semi-1" and
      // "PO-Semi-2" share a title but need their own pairs. The text must match exactly, including
      // case and spaces.
      const QString label = slot.tournamentRoundLabel.value_or(QString());
      item.courtSlots.append(FixtureSlotItem{
          .slot = slot,
          .courtName = input.courtNames.contains(slot.courtId)
                           ? std::optional(input.courtNames.value(slot.courtId))
                           : std::nullopt,
          .bracketSlot =
              firstRound.contains(label) ? std::optional(firstRound.value(label)) : std::nullopt});
    }
    items.append(item);
  }
  groups_.setItems(items);
}

// Applies the computed stage to the widgets. Both buttons are set up even when hidden, and a busy
// page disables them rather than hiding them, so the layout does not jump.
void FixturePreview::showStage(const FixtureStage &stage, const QString &kind, bool busy) {
  regroup_ = stage.regroup;
  hint_->setText(kind == u"americano"
                     ? QStringLiteral("Las parejas se arman al generar los partidos")
                     : QStringLiteral("Esperando inscripción de parejas"));
  generateMatches_->setVisible(stage.generateMatches);
  generateMatches_->setEnabled(!busy);
  buildGroups_->setVisible(stage.buildGroups);
  groupsExplanation_->setVisible(stage.buildGroups);
  buildGroups_->setEnabled(!busy);
  // Added to either wording: eight pairs give "Armar grupos (8 parejas)".
  const QString pairs = QStringLiteral(" (%1 parejas)").arg(stage.registeredPairs);
  if (stage.regroup) {
    buildGroups_->setText(QStringLiteral("Rearmar grupos") + pairs);
    buildGroups_->setIconName(QStringLiteral("restart_alt"));
    groupsExplanation_->setText(
        QStringLiteral("Vuelve a repartir las parejas inscriptas hoy (sirve si entró una pareja "
                       "nueva). Solo mientras no haya resultados cargados."));
  } else {
    // Text and icon are set in both branches because the same button is reused when the status
    // changes between updates.
    buildGroups_->setText(QStringLiteral("Armar grupos") + pairs);
    buildGroups_->setIconName(QStringLiteral("groups"));
    groupsExplanation_->setText(
        stage.hasWindows
            ? QStringLiteral("Junta a las parejas según las franjas horarias que eligieron y "
                             "genera los partidos de la fase de grupos.")
            : QStringLiteral("Reparte las parejas en grupos y genera los partidos de la fase de "
                             "grupos."));
  }
  // Has to follow the branches above: the button was created with an empty text, and its wording
  // and pair count change with updates.
  buildGroups_->setAccessibleName(buildGroups_->text());
}

QList<FixtureGroupView *> FixturePreview::groups() const {
  return groups_.ordered();
}
