#include "test_hooks.h"

#include "auth_routes.h"
#include "body_reader.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QString controlPrefix = QStringLiteral("__standin");

// An empty or blank body counts as {}, so a control without fields, such as expire-tokens, can be
// posted bare. An array gets the same 422 as broken JSON.
QJsonValue parseBody(const QByteArray &body) {
  if (body.trimmed().isEmpty())
    return QJsonObject{};
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(body, &error);
  if (error.error != QJsonParseError::NoError || !document.isObject())
    throw HttpError(422, QStringLiteral("El cuerpo debe ser un objeto JSON"));
  return document.object();
}

// Names are lowered first so that spellings in different case share one key. A repeated header is
// then joined in order, "a" and "b" becoming "a, b", where a plain insert would keep only the
// last.
QJsonObject headersJson(const StandinRequest &request) {
  QJsonObject headers;
  for (const auto &[name, value] : request.headers) {
    const QString key = QString::fromLatin1(name).toLower();
    const QString text = QString::fromUtf8(value);
    headers.insert(key, headers.contains(key)
                            ? headers.value(key).toString() + QStringLiteral(", ") + text
                            : text);
  }
  return headers;
}

} // namespace

bool TestHooks::isControlPath(const StandinRequest &request) {
  return !request.segments.isEmpty() && request.segments.first() == controlPrefix;
}

// The body is kept twice: as text for easy reading, and in base64 because the conversion from
// UTF-8 replaces invalid bytes, which would hide what a binary upload really held.
void TestHooks::record(const StandinRequest &request) {
  log_.append(
      QJsonObject{{QStringLiteral("method"), request.method},
                  {QStringLiteral("path"), request.path},
                  {QStringLiteral("query"), request.rawQuery},
                  {QStringLiteral("headers"), headersJson(request)},
                  {QStringLiteral("body"), QString::fromUtf8(request.body)},
                  {QStringLiteral("body_base64"), QString::fromLatin1(request.body.toBase64())},
                  {QStringLiteral("at"), nowIso()}});
}

bool TestHooks::matches(const Rule &rule, const StandinRequest &request) {
  if (!rule.method.isEmpty() && rule.method.compare(request.method, Qt::CaseInsensitive) != 0)
    return false;
  return rule.prefix ? request.path.startsWith(rule.path) : request.path == rule.path;
}

// Rules apply in the order they were added. Their delays add up, while the first failure or drop
// wins: delays of 200 and 300 plus a 503 give 500 ms and then the 503. A later failing rule still
// spends a use.
HookAction TestHooks::actionFor(const StandinRequest &request) {
  HookAction combined;
  for (Rule &rule : rules_) {
    if (rule.remaining == 0 || !matches(rule, request))
      continue;
    // With skip 2 and times 1, two matching requests only lower skip, the third gets the action
    // and the rule is spent.
    if (rule.skip > 0) {
      --rule.skip;
      continue;
    }
    if (rule.remaining > 0)
      --rule.remaining;
    combined.delayMs += rule.action.delayMs;
    if (!combined.failStatus && !combined.drop) {
      combined.failStatus = rule.action.failStatus;
      combined.failBody = rule.action.failBody;
      combined.drop = rule.action.drop;
    }
  }
  // Removal waits for the end of the loop, since erasing inside it would upset the iteration. A
  // rule at -1 never reaches 0.
  rules_.removeIf([](const Rule &rule) { return rule.remaining == 0; });
  return combined;
}

// Each check throws before the append, so a rejected request leaves rules_ as it was;
// handleControl turns the error into the reply.
StandinResponse TestHooks::addRule(const StandinRequest &, const QJsonValue &body, bool failure) {
  const BodyReader reader(body);
  Rule rule;
  rule.path = reader.requiredFilledText(QStringLiteral("path"));
  if (rule.path.endsWith(QLatin1Char('*'))) {
    rule.prefix = true;
    rule.path.chop(1);
  }
  rule.method = reader.optionalText(QStringLiteral("method")).value_or(QString());
  const std::optional<qint64> times = reader.optionalInteger(QStringLiteral("times"));
  if (times && *times < 1)
    throw HttpError(422, QStringLiteral("El campo \"times\" debe ser al menos 1"));
  // Capped before the cast so that a huge count still fits an int.
  rule.remaining = times ? static_cast<int>(qMin<qint64>(*times, 1 << 30)) : -1;
  const qint64 skip = reader.optionalInteger(QStringLiteral("skip")).value_or(0);
  if (skip < 0)
    throw HttpError(422, QStringLiteral("El campo \"skip\" no puede ser negativo"));
  rule.skip = static_cast<int>(qMin<qint64>(skip, 1 << 30));
  if (failure) {
    rule.action.drop = reader.optionalBool(QStringLiteral("drop")).value_or(false);
    if (!rule.action.drop) {
      const qint64 status = reader.optionalInteger(QStringLiteral("status")).value_or(500);
      if (status < 100 || status > 599)
        throw HttpError(422, QStringLiteral("El campo \"status\" debe estar entre 100 y 599"));
      rule.action.failStatus = static_cast<int>(status);
      if (reader.contains(QStringLiteral("body")))
        rule.action.failBody = reader.object().value(QStringLiteral("body"));
    }
  } else {
    const qint64 ms = reader.requiredInteger(QStringLiteral("ms"));
    if (ms < 0 || ms > 600000)
      throw HttpError(422, QStringLiteral("El campo \"ms\" debe estar entre 0 y 600000"));
    rule.action.delayMs = static_cast<int>(ms);
  }
  rules_.append(rule);
  return StandinResponse::noContent();
}

StandinResponse TestHooks::handleControl(const StandinRequest &request, StandinState &state) {
  try {
    const QString action = request.segments.mid(1).join(QLatin1Char('/'));
    const QString &method = request.method;
    if (action == QLatin1String("requests") && method == QLatin1String("GET"))
      return StandinResponse::json(200, log_);
    if (action == QLatin1String("requests") && method == QLatin1String("DELETE")) {
      log_ = {};
      return StandinResponse::noContent();
    }
    if (action == QLatin1String("rules") && method == QLatin1String("DELETE")) {
      rules_.clear();
      return StandinResponse::noContent();
    }
    if (method != QLatin1String("POST"))
      return StandinResponse::detail(404, QStringLiteral("No existe ese control"));
    // Parsed before the action is looked at, so a malformed POST gets 422 even for an unknown
    // control.
    const QJsonValue body = parseBody(request.body);
    if (action == QLatin1String("delay"))
      return addRule(request, body, false);
    if (action == QLatin1String("fail"))
      return addRule(request, body, true);
    if (action == QLatin1String("expire-tokens")) {
      state.auth.expireAccessTokens();
      return StandinResponse::noContent();
    }
    if (action == QLatin1String("sign-in")) {
      const BodyReader reader(body);
      const std::optional<QString> userId =
          state.auth.accountIdByEmail(reader.requiredFilledText(QStringLiteral("email")));
      if (!userId)
        return StandinResponse::detail(404, QStringLiteral("No existe una cuenta con ese email"));
      // The token is for the club of the first role, or carries an empty club id when the account
      // has none.
      const QList<StandinClubRole> roles = state.auth.rolesOf(*userId);
      return StandinResponse::json(
          200,
          tokenJson(state.auth.issue(*userId, roles.isEmpty() ? QString() : roles.first().clubId)));
    }
    return StandinResponse::detail(404, QStringLiteral("No existe ese control"));
  } catch (const HttpError &error) {
    return StandinResponse::detail(error.status(), error.detail());
  }
}
