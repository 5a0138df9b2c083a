#pragma once

#include "core/ui/action.h"
#include "core/ui/screen.h"
#include "models/event_hall_records.h"
#include "repositories/event_halls_repository.h"
#include "screens/common/schedule_days.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

class HallPhotosSection;
class MoneyField;
class MultiLineField;
class Page;
class ScheduleDayCard;
class SwitchTile;
class TextField;
class ValueDropDown;

// How far a save of the hall got: once the service answered the new hall, its id stays, so a
// save that failed at the hours and is tried again edits that hall instead of creating another.
struct HallSaveProgress {
  std::optional<QString> hallId{};
};

// Creates an event hall (no id) or edits and deletes the one with the given id: its details,
// prices, booking rules, weekly hours, photos and whether players can book it. After a save or a
// delete it closes, back to the halls list; photos are written at once, apart from the save.
class EventHallFormScreen : public Screen {
  Q_OBJECT

public:
  explicit EventHallFormScreen(std::optional<QString> hallId = std::nullopt,
                               QWidget *parent = nullptr);
  ~EventHallFormScreen() override;

  // True with an id from the address, and once a save created the hall.
  bool isEditing() const { return hallId().has_value(); }
  std::optional<QString> hallId() const;
  // The values a save would send now.
  EventHallInput draft() const;
  const QList<DaySchedule> &week() const { return days_; }
  const QList<EventHallPhotoOut> &photos() const { return photos_; }
  bool isBusy() const { return busy_.isBusy(); }

protected:
  void render() override;

private:
  void fillFrom(const EventHallOut &hall);
  void setDay(int day, const DaySchedule &schedule);
  void save();
  void addPhoto();
  void uploadPhoto(const QByteArray &image);
  void askToDeletePhoto(const EventHallPhotoOut &photo);
  void askToDelete();
  void tell(const QString &text);

  std::optional<QString> routeHallId_;
  std::shared_ptr<HallSaveProgress> progress_ = std::make_shared<HallSaveProgress>();
  Page *page_;
  TextField *nameField_;
  MultiLineField *descriptionField_;
  TextField *capacityField_;
  MoneyField *priceField_;
  MoneyField *depositField_;
  ValueDropDown *minimumBox_;
  ValueDropDown *incrementBox_;
  ValueDropDown *cutoffBox_;
  TextField *amenitiesField_;
  QList<ScheduleDayCard *> dayCards_;
  HallPhotosSection *photosSection_;
  SwitchTile *activeSwitch_;

  QList<DaySchedule> days_;
  QList<EventHallPhotoOut> photos_;
  // One write at a time: the save, a photo's upload or deletion, the hall's deletion.
  ActionBusy busy_;
  ActionBusy picking_;
};
