#include "auth_store.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>

#include <algorithm>

namespace {

constexpr int refreshLifetimeDays = 30;

QByteArray randomBytes(int count) {
  QByteArray bytes(count, Qt::Uninitialized);
  QRandomGenerator *generator = QRandomGenerator::system();
  for (int i = 0; i < count; ++i)
    bytes[i] = static_cast<char>(generator->bounded(256));
  return bytes;
}

QString normalisedEmail(const QString &email) {
  return email.trimmed().toCaseFolded();
}

} // namespace

AuthStore::AuthStore(int accessLifetimeSeconds, int passwordKeyRounds)
    : accessLifetimeSeconds_(accessLifetimeSeconds),
      passwordKeyRounds_(std::max(1, passwordKeyRounds)) {
}

QString AuthStore::addAccount(const QString &email, bool emailVerified, const QString &fullName,
                              const QString &id) {
  StandinAccount account;
  // Counted like the store's ids, so that accounts made by a run are the same every time.
  account.id = id.isEmpty() ? QStringLiteral("00000000-0000-4000-9000-%1")
                                  .arg(++lastAccountNumber_, 12, 10, QLatin1Char('0'))
                            : id;
  account.email = email.trimmed();
  account.emailVerified = emailVerified;
  account.fullName = fullName;
  account.createdAt = QDateTime::currentDateTimeUtc();
  accounts_.insert(account.id, account);
  return account.id;
}

std::optional<StandinAccount> AuthStore::account(const QString &userId) const {
  const auto found = accounts_.constFind(userId);
  if (found == accounts_.constEnd())
    return std::nullopt;
  return *found;
}

bool AuthStore::emailTaken(const QString &email) const {
  return accountIdByEmail(email).has_value();
}

std::optional<QString> AuthStore::accountIdByEmail(const QString &email) const {
  const QString wanted = normalisedEmail(email);
  for (const StandinAccount &account : accounts_) {
    if (normalisedEmail(account.email) == wanted)
      return account.id;
  }
  return std::nullopt;
}

void AuthStore::addRole(const QString &userId, const QString &clubId, const QString &role) {
  roles_.append({userId, clubId, role, QDateTime::currentDateTimeUtc()});
}

QList<StandinClubRole> AuthStore::rolesOf(const QString &userId) const {
  QList<StandinClubRole> result;
  for (const StandinClubRole &role : roles_) {
    if (role.userId == userId)
      result.append(role);
  }
  return result;
}

bool AuthStore::hasRole(const QString &userId, const QString &clubId) const {
  for (const StandinClubRole &role : roles_) {
    if (role.userId == userId && role.clubId == clubId)
      return true;
  }
  return false;
}

bool AuthStore::canManage(const QString &userId, const QString &clubId) const {
  static const QStringList managing{QStringLiteral("admin_club"), QStringLiteral("staff_recepcion"),
                                    QStringLiteral("tournament_admin")};
  for (const StandinClubRole &role : roles_) {
    if (role.userId == userId && role.clubId == clubId && managing.contains(role.role))
      return true;
  }
  return false;
}

void AuthStore::setClubLogin(const QString &clubId, const QString &userId,
                             const QString &password) {
  clubLogins_.insert(clubId, {userId, hashPassword(password)});
}

std::optional<QString> AuthStore::checkClubLogin(const QString &clubId,
                                                 const QString &password) const {
  const auto found = clubLogins_.constFind(clubId);
  if (found == clubLogins_.constEnd() || !matches(found->password, password))
    return std::nullopt;
  return found->userId;
}

void AuthStore::removeClub(const QString &clubId) {
  clubLogins_.remove(clubId);
  roles_.removeIf([&](const StandinClubRole &role) { return role.clubId == clubId; });
}

IssuedTokens AuthStore::issue(const QString &userId, const QString &clubId) {
  const QDateTime now = QDateTime::currentDateTimeUtc();
  IssuedTokens tokens{randomToken(), randomToken(), clubId};
  accessTokens_.insert(tokens.accessToken, {userId, clubId, now.addSecs(accessLifetimeSeconds_)});
  refreshTokens_.insert(tokens.refreshToken, {userId, clubId, now.addDays(refreshLifetimeDays)});
  return tokens;
}

std::optional<QString> AuthStore::userForAccessToken(const QString &token) const {
  const auto found = accessTokens_.constFind(token);
  if (found == accessTokens_.constEnd() || QDateTime::currentDateTimeUtc() >= found->expiresAt)
    return std::nullopt;
  if (!accounts_.contains(found->userId))
    return std::nullopt;
  return found->userId;
}

std::optional<IssuedTokens> AuthStore::rotate(const QString &refreshToken) {
  const auto found = refreshTokens_.constFind(refreshToken);
  if (found == refreshTokens_.constEnd())
    return std::nullopt;
  const TokenGrant grant = *found;
  refreshTokens_.erase(found);
  if (QDateTime::currentDateTimeUtc() >= grant.expiresAt || !accounts_.contains(grant.userId))
    return std::nullopt;
  return issue(grant.userId, grant.clubId);
}

void AuthStore::expireAccessTokens() {
  const QDateTime past = QDateTime::currentDateTimeUtc().addSecs(-1);
  for (TokenGrant &grant : accessTokens_)
    grant.expiresAt = past;
}

AuthStore::PasswordHash AuthStore::hashPassword(const QString &password) const {
  PasswordHash result;
  result.salt = randomBytes(16);
  result.rounds = passwordKeyRounds_;
  result.hash = QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(),
                                                   result.salt, result.rounds, 32);
  return result;
}

bool AuthStore::matches(const PasswordHash &stored, const QString &password) {
  const QByteArray candidate = QPasswordDigestor::deriveKeyPbkdf2(
      QCryptographicHash::Sha256, password.toUtf8(), stored.salt, stored.rounds, 32);
  if (candidate.size() != stored.hash.size())
    return false;
  // Compare every byte so the time taken does not tell how much of a guess was right.
  unsigned char difference = 0;
  for (qsizetype i = 0; i < candidate.size(); ++i)
    difference |= static_cast<unsigned char>(candidate[i] ^ stored.hash[i]);
  return difference == 0;
}

QString AuthStore::randomToken() {
  return QString::fromLatin1(
      randomBytes(32).toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}
