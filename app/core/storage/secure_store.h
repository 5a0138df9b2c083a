#pragma once

#include "core/platform/secure_storage.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

// The one place that names what the panel keeps in the operating system's secure store.
// Every operation goes to the platform store (nothing is cached) and lets its failures
// through unchanged.
class SecureStore {
public:
  static constexpr const char *authTokenKey = "club_auth_token";
  static constexpr const char *refreshTokenKey = "club_refresh_token";
  static constexpr const char *selectedClubIdKey = "club_selected_club_id";
  static constexpr const char *apiBaseUrlKey = "club_api_base_url";

  // Over the platform's registered secure storage.
  SecureStore();
  explicit SecureStore(std::shared_ptr<SecureStorage> storage);

  QCoro::Task<std::optional<QString>> readAuthToken();
  QCoro::Task<> writeAuthToken(QString token);
  QCoro::Task<> deleteAuthToken();

  QCoro::Task<std::optional<QString>> readRefreshToken();
  QCoro::Task<> writeRefreshToken(QString token);

  // Deletes both tokens; both deletions run together and this completes when both have.
  QCoro::Task<> deleteAllAuthTokens();

  QCoro::Task<std::optional<QString>> readApiBaseUrl();

  // With an id, stores it; with none, deletes the stored one.
  QCoro::Task<> writeSelectedClubId(std::optional<QString> clubId);
  // For sign-out and clearing the selected club.
  QCoro::Task<> deleteSelectedClubId();

  const std::shared_ptr<SecureStorage> &storage() const { return storage_; }

private:
  std::shared_ptr<SecureStorage> storage_;
};
