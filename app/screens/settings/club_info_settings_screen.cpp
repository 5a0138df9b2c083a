/*
 * Joins the club record to the data form and the branding card. Each render() reads the record,
 * fills the form through fill_ and passes width and busy state down to the cards. save() goes the
 * other way: it collects the form, checks it and starts the update, whose callbacks show a message
 * and schedule another render. The chosen city is held in city_, which both the picker and the
 * first fill write.
 */
#include "screens/settings/club_info_settings_screen.h"

#include "core/state/weak_container.h"
#include "core/ui/lasting_action.h"
#include "providers/club_providers.h"
#include "providers/selected_club_provider.h"
#include "screens/settings/branding_card.h"
#include "screens/settings/club_data_card.h"
#include "screens/settings/club_data_rules.h"
#include "screens/settings/club_pages_style.h"
#include "widgets/async_content.h"
#include "widgets/city_picker_field.h"
#include "widgets/collapsible_section.h"
#include "widgets/material_button.h"
#include "widgets/page.h"
#include "widgets/screen_size.h"
#include "widgets/section_card.h"
#include "widgets/snack_bar.h"
#include "widgets/text_field.h"

#include <QPushButton>
#include <QVBoxLayout>

ClubInfoSettingsScreen::ClubInfoSettingsScreen(QWidget *parent) : Screen(parent) {
  setObjectName(QStringLiteral("clubInfoSettingsScreen"));
  page_ = new Page(this, body(), ref(),
                   PageSpec{.kind = PageKind::values,
                            .name = QStringLiteral("clubInfo"),
                            .title = QStringLiteral("Información del club"),
                            .contentName = QStringLiteral("clubInfoContent"),
                            .maxWidth = club_pages_style::pageMaxWidth,
                            .watches = watching(clubDetailProvider)});
  // The width is read only in render(), so a resize has to schedule one for the cards to change
  // their layout.
  connect(page_, &Page::windowWidthChanged, this, [this] { scheduleRender(); });

  data_ = new ClubDataCard();
  data_->cityField()->setOnChanged([this](const QString &city) {
    city_ = city;
    scheduleRender();
  });
  connect(data_->saveButton(), &QPushButton::clicked, this, [this] { save(); });
  page_->column()->addWidget(data_);

  branding_ = new BrandingCard();
  identity_ = new CollapsibleSection(QStringLiteral("Identidad visual"), branding_, false);
  identity_->setObjectName(QStringLiteral("identityCollapsibleSection"));
  auto *identityCard = new SectionCard(identity_);
  identityCard->setObjectName(QStringLiteral("identitySectionCard"));
  page_->column()->addWidget(identityCard);
  page_->column()->addStretch(1);
}

void ClubInfoSettingsScreen::save() {
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  // Without a city there is nothing the service could store; the chooser shows it is missing.
  if (!clubId || !city_ || !fill_.isDone()) {
    return;
  }
  // Trimmed here, so that the values checked below are exactly the ones sent.
  const ClubUpdateInput change{.name = data_->nameField()->text().trimmed(),
                               .city = *city_,
                               .timezone = data_->timezoneField()->text().trimmed()};
  if (const std::optional<QString> problem = clubDataProblem(change.name, change.timezone)) {
    showSnackBar(this, *problem);
    return;
  }
  const auto repository = ref().read(clubsRepositoryProvider);
  const WeakContainer container(ref().container());
  // The request captures the repository, id and change by value and not the screen, so it works on
  // the values as they were at the click, even if the fields are edited meanwhile.
  runLastingAction(
      this, saving_,
      [repository, id = *clubId, change] { return repository->updateClub(id, change); },
      reloadEffects<ClubOut>(container, clubDetailProvider),
      [this](const ClubOut &) {
        showSnackBar(this, QStringLiteral("Club actualizado"));
        scheduleRender();
      },
      [this](const ActionFailure &failure) {
        showSnackBar(this, failure.message);
        scheduleRender();
      });
  // Renders once more right after the start, so that the save button takes its busy state from
  // saving_; the two callbacks schedule the render that reads it again at the end.
  scheduleRender();
}

void ClubInfoSettingsScreen::render() {
  const AsyncValue<std::optional<ClubOut>> club = ref().watch(clubDetailProvider);
  const std::optional<ClubOut> record = loadedClub(club);
  if (record) {
    fill_.apply(club, [this](const std::optional<ClubOut> &read) {
      data_->nameField()->setText(read->name);
      // A blank stored city, such as "  ", leaves city_ as it is; if none was picked either,
      // save() keeps returning early until one is.
      if (!read->city.trimmed().isEmpty()) {
        city_ = read->city;
      }
      data_->cityField()->setCity(city_);
      data_->timezoneField()->setText(read->timezone);
    });
  }
  // The content callback is empty because the cards already stand in the page's column and are
  // updated below on every render, whatever state the club is in.
  page_->render(
      club, [](const std::optional<ClubOut> &) {},
      [](const std::optional<ClubOut> &read) { return !read; });
  const bool wide = isWideOrAbove(screenSizeOf(page_->windowWidth()));
  data_->update(wide, saving_.isBusy());
  branding_->update(record, wide);
}
