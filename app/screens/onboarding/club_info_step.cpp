/*
 * Edits the club's name and city and prepares the update that the wizard runs. render() fills the
 * form once from the club's record, isValid() tells whether both values are there, and saveStart()
 * turns them into a task. After a successful save, saved() makes the club's record load again.
 */
#include "screens/onboarding/club_info_step.h"

#include "core/theme/theme_tokens.h"
#include "providers/club_providers.h"
#include "providers/selected_club_provider.h"
#include "widgets/city_picker_field.h"
#include "widgets/text_field.h"

#include <QVBoxLayout>

namespace {

// Sent only when the club's record is not loaded or has a blank time zone.
const QString defaultTimezone = QStringLiteral("America/Argentina/Buenos_Aires");

} // namespace

ClubInfoStep::ClubInfoStep(OnboardingWizard &wizard, QWidget *parent)
    : OnboardingStep(wizard, parent) {
  setObjectName(QStringLiteral("clubInfoStep"));
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(theme::spacing::lg);
  nameField_ = new TextField(QStringLiteral("Nombre del club"), this);
  nameField_->setObjectName(QStringLiteral("clubNameTextField"));
  nameField_->setAccessibleName(nameField_->label());
  nameField_->setLeadingIcon(QStringLiteral("sports_tennis"));
  // The parameter hides the wizard() method here, so this-> is needed to reach it.
  connect(nameField_, &TextField::textChanged, this, [this] { this->wizard().stepChanged(); });
  column->addWidget(nameField_);
  // The picker starts with no city; its callback keeps the choice in city_, which isValid() and
  // saveStart() read.
  cityField_ = new CityPickerField(
      std::nullopt,
      [this](const QString &city) {
        city_ = city;
        this->wizard().stepChanged();
      },
      this);
  cityField_->setObjectName(QStringLiteral("cityPickerField"));
  column->addWidget(cityField_);
}

void ClubInfoStep::render(const ClubOut &club) {
  // Later renders leave the fields alone, so a reloaded record does not undo the user's edits.
  if (copied_) {
    return;
  }
  copied_ = true;
  nameField_->setText(club.name);
  // A blank city counts as none; any other is kept as the service has it.
  city_ = club.city.trimmed().isEmpty() ? std::nullopt : std::optional<QString>(club.city);
  cityField_->setCity(city_);
}

bool ClubInfoStep::isValid() const {
  return !nameField_->text().trimmed().isEmpty() && city_.has_value();
}

// Returns an empty function when no club is selected. Otherwise the form is read now and not when
// the task runs, so later edits do not change what is sent.
OnboardingStep::SaveStart ClubInfoStep::saveStart() {
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  if (!clubId) {
    return {};
  }
  const std::optional<ClubOut> club = loadedClub(ref().read(clubDetailProvider));
  // The update carries a time zone too, so the club's own is sent back: " America/Montevideo "
  // goes as "America/Montevideo", and a blank one is replaced by the default.
  const QString zone = club ? club->timezone.trimmed() : QString();
  const ClubUpdateInput change{.name = nameField_->text().trimmed(),
                               .city = city_.value_or(QString()),
                               .timezone = zone.isEmpty() ? defaultTimezone : zone};
  const auto repository = ref().read(clubsRepositoryProvider);
  // The captures live in the returned function and not in the coroutine's frame, so the caller
  // must keep that function until the task ends.
  return [repository, id = *clubId, change]() -> QCoro::Task<> {
    QCoro::Task<ClubOut> updating = repository->updateClub(id, change);
    co_await std::move(updating);
  };
}

// The record held by the provider predates the save; invalidating it lets its readers get the new
// name and city.
void ClubInfoStep::saved() {
  ref().invalidate(clubDetailProvider);
}
