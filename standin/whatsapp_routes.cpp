#include "whatsapp_routes.h"

#include "body_reader.h"
#include "club_records.h"
#include "resource_routes.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>

namespace {

// The route form, with the club still a placeholder. conversationsOf() spells the same tail for
// the store path, so a rename has to touch both.
const QString conversationsPattern = QStringLiteral("/clubs/{clubId}/whatsapp/conversations");

QString conversationsOf(const QString &clubId) {
  return clubPath(clubId, QStringLiteral("whatsapp/conversations"));
}
QString messagesOf(const QString &clubId, const QString &conversationId) {
  return conversationsOf(clubId) + u'/' + conversationId + QStringLiteral("/messages");
}

// Handlers call this before they write anything: besides giving the 404, it establishes that the
// record exists, which moved() relies on.
QJsonObject requireConversation(const StandinState &state, const RouteContext &context) {
  const auto found = state.store.get(conversationsOf(context.param(QStringLiteral("clubId"))),
                                     context.param(QStringLiteral("conversationId")));
  if (!found)
    throw HttpError(404, QStringLiteral("No existe esa conversación"));
  return *found;
}

QString statusOf(const QJsonObject &conversation) {
  return conversation.value(QStringLiteral("status")).toString();
}

// Dereferences the merge result without a test, so the handler must have passed
// requireConversation() for the same ids. The value returned is the conversation after the merge,
// which the moves send back as their answer.
QJsonObject moved(StandinState &state, const RouteContext &context, const QJsonObject &fields) {
  return *state.store.merge(conversationsOf(context.param(QStringLiteral("clubId"))),
                            context.param(QStringLiteral("conversationId")), fields);
}

// Moves a conversation from one of `from` to `to`; anything else is a conflict.
void addMove(ServiceRouteTable &routes, StandinState &state, const QString &action,
             const QStringList &from, const QString &to, const QString &refusal) {
  // The handler runs long after addMove() has returned, so it copies from, to and refusal. It
  // holds state by reference, so state has to outlive the routes.
  addAction(
      routes, QStringLiteral("POST"),
      conversationsPattern + QStringLiteral("/{conversationId}/") + action,
      [&state, from, to, refusal](RouteContext &context) {
        const QJsonObject conversation = requireConversation(state, context);
        // For takeover, from holds just "active": a conversation already in "handoff" gets 409 and
        // keeps its status. A record without a status reads as an empty string and is refused too.
        if (!from.contains(statusOf(conversation)))
          throw HttpError(409, refusal);
        return StandinResponse::json(200, moved(state, context, {{QStringLiteral("status"), to}}));
      });
}

// Without an id the store numbers the message.
QJsonObject message(const QString &id, const QString &direction, const QString &role,
                    const QString &content, const QDateTime &at) {
  QJsonObject json{{QStringLiteral("direction"), direction},
                   {QStringLiteral("role"), role},
                   {QStringLiteral("content"), content},
                   {QStringLiteral("created_at"), isoUtc(at)}};
  // The key is left out altogether rather than stored empty. Replies pass no id, the demo data
  // passes its own.
  if (!id.isEmpty())
    json.insert(QStringLiteral("id"), id);
  return json;
}

} // namespace

void addWhatsappRoutes(ServiceRouteTable &routes, StandinState &state) {
  // All five flags are off here and for the messages below, so neither call asks for these
  // operations; changes come in through the actions that follow.
  addCollection(
      routes, state, conversationsPattern,
      {.create = false, .read = false, .replace = false, .merge = false, .remove = false});
  addCollection(
      routes, state, conversationsPattern + QStringLiteral("/{conversationId}/messages"),
      {.create = false, .read = false, .replace = false, .merge = false, .remove = false});
  addMove(routes, state, QStringLiteral("takeover"), {QStringLiteral("active")},
          QStringLiteral("handoff"), QStringLiteral("La conversación no está con el asistente"));
  addMove(routes, state, QStringLiteral("release"), {QStringLiteral("handoff")},
          QStringLiteral("active"), QStringLiteral("La conversación no está tomada"));
  // "closed" is in no list of allowed starting states, and reply refuses it as well, so no action
  // here reopens a conversation.
  addMove(routes, state, QStringLiteral("close"),
          {QStringLiteral("active"), QStringLiteral("handoff")}, QStringLiteral("closed"),
          QStringLiteral("La conversación ya está cerrada"));
  addAction(routes, QStringLiteral("POST"),
            conversationsPattern + QStringLiteral("/{conversationId}/reply"),
            [&state](RouteContext &context) {
              const QJsonObject conversation = requireConversation(state, context);
              // Checked before the body is read, so a closed conversation answers 409 whatever the
              // text is. Both "active" and "handoff" pass.
              if (statusOf(conversation) == u"closed")
                throw HttpError(409, QStringLiteral("La conversación está cerrada"));
              const QString text =
                  BodyReader(context.body).requiredFilledText(QStringLiteral("text"));
              const QString clubId = context.param(QStringLiteral("clubId"));
              const QString conversationId = context.param(QStringLiteral("conversationId"));
              // The stored message is kept because the store has completed it with its id. Its
              // created_at then becomes last_message_at, so the two times agree exactly, and the
              // preview keeps the first 80 characters of the text.
              const QJsonObject sent =
                  state.store.insert(messagesOf(clubId, conversationId),
                                     message({}, QStringLiteral("out"), QStringLiteral("staff"),
                                             text, QDateTime::currentDateTimeUtc()),
                                     conversationId + QStringLiteral("-msg"));
              // Whoever answers by hand has the conversation from then on.
              moved(state, context,
                    {{QStringLiteral("status"), QStringLiteral("handoff")},
                     {QStringLiteral("last_message_at"), sent.value(QStringLiteral("created_at"))},
                     {QStringLiteral("last_message_preview"), text.left(80)}});
              return StandinResponse::json(200, QJsonObject{{QStringLiteral("message"), sent}});
            });
}

void seedWhatsappDemo(StandinState &state, const QString &clubId) {
  struct Demo {
    const char *phone;
    // A QJsonValue rather than a string, so that a contact without a known name can be stored as
    // null, as in the third conversation.
    QJsonValue name;
    const char *status;
    QStringList lines; // alternating: contact, then bot or staff
  };
  const QList<Demo> demos{
      {"5492215550101",
       QStringLiteral("Lucía Gómez"),
       "active",
       {"Hola, ¿tienen cancha mañana a las 19?",
        "¡Hola Lucía! Mañana a las 19 está libre la Cancha 2. ¿Te la reservo?"}},
      {"5492215550102",
       QStringLiteral("Martín Ruiz"),
       "handoff",
       {"Quiero pagar la seña por transferencia", "Te paso el alias: club.demo.padel",
        "Listo, ya transferí"}},
      {"5492215550103",
       QJsonValue::Null,
       "closed",
       {"¿Hasta qué hora abren los domingos?", "Los domingos abrimos de 9 a 22."}},
  };
  // Three hours back leaves room for every demo time to lie in the past. The third conversation
  // starts at base plus 5400 s and its second message comes at plus 5640 s, which is still 86
  // minutes ago.
  const QDateTime base = QDateTime::currentDateTimeUtc().addSecs(-3 * 3600);
  int number = 0;
  for (const Demo &demo : demos) {
    // number goes up here, before the next line uses it: the first conversation of club "c-1" gets
    // the id "c-1-wa-1" and starts 1800 s after base.
    const QString id = QStringLiteral("%1-wa-%2").arg(clubId).arg(++number);
    QDateTime at = base.addSecs(number * 1800);
    for (int i = 0; i < demo.lines.size(); ++i) {
      // Even positions are the contact's. In the "handoff" conversation the three lines become
      // user, staff, user; in the other two the answers come from the bot.
      const bool fromContact = i % 2 == 0;
      const QString role = fromContact ? QStringLiteral("user")
                           : QString::fromLatin1(demo.status) == u"handoff"
                               ? QStringLiteral("staff")
                               : QStringLiteral("bot");
      at = at.addSecs(120);
      state.store.insert(messagesOf(clubId, id),
                         message(QStringLiteral("%1-msg-%2").arg(id).arg(i + 1),
                                 fromContact ? QStringLiteral("in") : QStringLiteral("out"), role,
                                 demo.lines.at(i), at));
    }
    // Stored after its messages because at now holds the time of the last one. The preview takes
    // the last line, so each demo needs at least one.
    state.store.insert(conversationsOf(clubId),
                       {{QStringLiteral("id"), id},
                        {QStringLiteral("club_id"), clubId},
                        {QStringLiteral("wa_phone"), QString::fromLatin1(demo.phone)},
                        {QStringLiteral("user_name"), demo.name},
                        {QStringLiteral("status"), QString::fromLatin1(demo.status)},
                        {QStringLiteral("last_message_at"), isoUtc(at)},
                        {QStringLiteral("last_message_preview"), demo.lines.last().left(80)}});
  }
}
