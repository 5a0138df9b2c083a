#pragma once

#include <optional>
#include <utility>

// A value of an update that touches only what the person changed: set to a value, cleared
// (sent as null, so the service forgets it), or left out of the request (the service keeps what
// it has). Left out is the default, so an input struct names only what changes:
//
//   repository.updateCoach(clubId, coachId, {.phone = Update<QString>::clear(),
//                                            .bio = QStringLiteral("Entrenador")});
template <class T> class Update {
public:
  Update() = default;
  Update(T value) : value_(std::move(value)), given_(true) {}

  static Update clear() {
    Update update;
    update.given_ = true;
    return update;
  }
  static Update leaveOut() { return Update(); }

  bool isLeftOut() const { return !given_; }
  bool isCleared() const { return given_ && !value_; }
  // The value when set; none when cleared or left out.
  const std::optional<T> &value() const { return value_; }

  friend bool operator==(const Update &, const Update &) = default;

private:
  std::optional<T> value_;
  bool given_ = false;
};
