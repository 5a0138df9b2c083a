#pragma once

#include <QString>

#include <map>
#include <memory>

// The facilities that the host (or a test) registers at start and the app uses through small
// interfaces. Each facility type names itself with `static constexpr const char *facilityName`.
// Registration goes through one object that the app library exports, so that the host, which
// loads the library at run time, can fill it without linking against it.
class PlatformRegistry {
public:
  template <class T> void set(std::shared_ptr<T> facility) {
    facilities_[QString::fromLatin1(T::facilityName)] = std::move(facility);
  }

  // The registered facility, or null when nothing registered it.
  template <class T> std::shared_ptr<T> get() const {
    const auto it = facilities_.find(QString::fromLatin1(T::facilityName));
    return it == facilities_.end() ? nullptr : std::static_pointer_cast<T>(it->second);
  }

  template <class T> void reset() { facilities_.erase(QString::fromLatin1(T::facilityName)); }

private:
  std::map<QString, std::shared_ptr<void>> facilities_;
};

namespace platform {
PlatformRegistry &registry();

// The registered facility; throws std::logic_error naming it when none was registered, which
// is a wiring fault of the host or the test, never of the user.
template <class T> std::shared_ptr<T> require() {
  auto facility = registry().get<T>();
  if (!facility) {
    throw std::logic_error(std::string("platform facility not registered: ") + T::facilityName);
  }
  return facility;
}
} // namespace platform

extern "C" PlatformRegistry *app_platform_registry();
