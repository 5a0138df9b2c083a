#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

struct StandinAccount {
  QString id;
  QString email;
  bool emailVerified = false;
  QString fullName;
  QDateTime createdAt;
};

struct StandinClubRole {
  QString userId;
  QString clubId;
  QString role;
  QDateTime createdAt;
};

struct IssuedTokens {
  QString accessToken;
  QString refreshToken;
  QString clubId; // empty when the sign-in named no club
};

// Accounts, club roles, club passwords and tokens. Passwords are kept only as salted PBKDF2
// hashes; tokens are random and opaque. Nothing here ever writes a secret to a log.
class AuthStore {
public:
  // Deriving a password's key costs this many PBKDF2 rounds.
  static constexpr int defaultPasswordKeyRounds = 20000;

  explicit AuthStore(int accessLifetimeSeconds = 3600,
                     int passwordKeyRounds = defaultPasswordKeyRounds);

  QString addAccount(const QString &email, bool emailVerified, const QString &fullName = {},
                     const QString &id = {});
  std::optional<StandinAccount> account(const QString &userId) const;
  bool emailTaken(const QString &email) const;
  std::optional<QString> accountIdByEmail(const QString &email) const;

  void addRole(const QString &userId, const QString &clubId, const QString &role);
  QList<StandinClubRole> rolesOf(const QString &userId) const;
  bool hasRole(const QString &userId, const QString &clubId) const;
  // "admin_club", "staff_recepcion" and "tournament_admin" manage the club; "coach" does not.
  bool canManage(const QString &userId, const QString &clubId) const;

  // The club's sign-in: its password and the account that a club sign-in opens.
  void setClubLogin(const QString &clubId, const QString &userId, const QString &password);
  std::optional<QString> checkClubLogin(const QString &clubId, const QString &password) const;
  void removeClub(const QString &clubId);

  IssuedTokens issue(const QString &userId, const QString &clubId);
  // The account behind a live access token.
  std::optional<QString> userForAccessToken(const QString &token) const;
  // Exchanges a refresh token for new tokens; the old refresh token stops working.
  std::optional<IssuedTokens> rotate(const QString &refreshToken);
  void expireAccessTokens();

private:
  struct PasswordHash {
    QByteArray salt;
    QByteArray hash;
    int rounds = 0;
  };
  struct ClubLogin {
    QString userId;
    PasswordHash password;
  };
  struct TokenGrant {
    QString userId;
    QString clubId;
    QDateTime expiresAt;
  };

  PasswordHash hashPassword(const QString &password) const;
  static bool matches(const PasswordHash &stored, const QString &password);
  static QString randomToken();

  int accessLifetimeSeconds_;
  int passwordKeyRounds_;
  QHash<QString, StandinAccount> accounts_;
  qint64 lastAccountNumber_ = 0;
  QList<StandinClubRole> roles_;
  QHash<QString, ClubLogin> clubLogins_;
  QHash<QString, TokenGrant> accessTokens_;
  QHash<QString, TokenGrant> refreshTokens_;
};
