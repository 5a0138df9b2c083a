/*
 * Holds the Spanish help texts shown for settings and finds one by its key. helpTexts() owns the
 * whole table and hands out a read-only reference to it, while helpTextFor() searches that table
 * and gives the caller a copy of the matching text. The keys are the link between the two: a
 * caller passes a dotted name such as "booking.deposit", and a key renamed here must be renamed
 * wherever it is asked for, since a failed match is reported only as an empty result.
 */
#include "data/help_texts.h"

// Texts as staff read them; body line breaks and quotes are part of the text.
const QList<HelpText> &helpTexts() {
  // Each row is a key followed by a title, a body and a worked example, with std::nullopt where
  // there is no example. Neighbouring literals are joined with nothing between them, so a fragment
  // that breaks between words must carry the space itself: "fijos a la " and "tabla." give "fijos
  // a la tabla.". The figures are plain text that nothing calculates, so an edited example has to
  // be worked out again by hand: 6-4/6-3 gives the winners 6 + 6 = 12 games and the losers 4 + 3 =
  // 7, and 240 minutes are 4 hours.
  static const QList<HelpText> table = {
      {QStringLiteral("tournament.points.mode"),
       {QStringLiteral("Cómo se cuentan los puntos del torneo"),
        QStringLiteral("\"Por partido\" (clásico): cada partido ganado suma puntos fijos a la "
                       "tabla. \"Por game\": cada game ganado suma puntos — premia jugar bien "
                       "aunque pierdas. \"Por set\": ídem pero por set."),
        QStringLiteral("Por game (1 pto): ganaste 6-4/6-3 → la pareja suma 12 a la tabla, el rival "
                       "7. Por partido: el ganador suma 2, el perdedor 0.")}},
      {QStringLiteral("tournament.points.bonus"),
       {QStringLiteral("Puntos bonus"),
        QStringLiteral("Puntos extra que suma SOLO el ganador del partido. Útil si querés premiar "
                       "ganar sin perder ningún set. Dejá en 0 si no querés bonus."),
        QStringLiteral("Ganar=2, Bonus=1 → ganaste el partido: sumás 3.")}},
      {QStringLiteral("tournament.points.loss"),
       {QStringLiteral("Puntos por perder"),
        QStringLiteral("Puntos que recibe el perdedor de cada partido. El estándar argentino es 0 "
                       "(solo se premia ganar). Algunos clubes ponen 1 como \"punto por "
                       "presentarse\" en ligas largas para premiar la asistencia."),
        std::nullopt}},
      {QStringLiteral("tournament.sets.super_tiebreak"),
       {QStringLiteral("Super tie-break en el set decisivo"),
        QStringLiteral("Si el partido llega al último set (ej. 1-1 en al mejor de 3), en lugar de "
                       "jugar un set completo se juega un tie-break a 10 puntos. Es lo estándar en "
                       "torneos amateur para que duren menos."),
        QStringLiteral("Al mejor de 3: set 1 = 6-4, set 2 = 3-6, tercer set = 10-7 (TB).")}},
      {QStringLiteral("tournament.sets.play_all"),
       {QStringLiteral("Jugar todos los sets"),
        QStringLiteral("Si está activado, se juegan los sets completos aunque uno ya haya ganado "
                       "el partido. Útil cuando el puntaje del torneo se cuenta por game o por set "
                       "(para sumar más), o para que los partidos duren un tiempo fijo en cancha."),
        std::nullopt}},
      {QStringLiteral("tournament.sets.set_games"),
       {QStringLiteral("Games por set"),
        QStringLiteral(
            "Cuántos games hace falta ganar para llevarse un set. 6 es el estándar de padel. 4 es "
            "\"set express\" (más rápido). 9 es un \"set largo\" (poco común)."),
        std::nullopt}},
      {QStringLiteral("tournament.tiebreakers"),
       {QStringLiteral("Orden de desempate"),
        QStringLiteral("Si dos parejas terminan con los mismos puntos en la tabla, se desempata "
                       "por el criterio de arriba. Si siguen empatadas, se aplica el segundo, y "
                       "así. Arrastrá los items para cambiar el orden."),
        QStringLiteral(
            "Si 2 parejas tienen 8 puntos, se compara primero \"partidos ganados\". Si siguen "
            "empatadas, \"resultado entre sí\". Si siguen empatadas, \"diferencia de sets\".")}},
      {QStringLiteral("tournament.draw.size"),
       {QStringLiteral("Tamaño del cuadro"),
        QStringLiteral(
            "Cupo máximo del torneo. Si se anotan menos parejas, los favoritos avanzan directo a "
            "la siguiente ronda sin jugar el primer partido (eso se llama \"BYE\")."),
        QStringLiteral("Cuadro de 16: se anotan 12 parejas → los 4 mejores arrancan en 8vos sin "
                       "jugar 16vos.")}},
      {QStringLiteral("tournament.seeding"),
       {QStringLiteral("Sembrado del cuadro"),
        QStringLiteral(
            "Cómo se distribuyen las parejas en el cuadro.\n\n• Por ranking: los favoritos quedan "
            "separados para no cruzarse temprano (estándar APA, lo más justo).\n• Aleatorio: "
            "sorteo puro, más impredecible.\n• Manual: vos armás los cruces uno por uno."),
        std::nullopt}},
      {QStringLiteral("tournament.groups.qualifiers"),
       {QStringLiteral("Clasificados por grupo"),
        QStringLiteral("Cantidad de parejas de cada grupo que pasan a la fase eliminatoria. La "
                       "cantidad total de clasificados se calcula multiplicando: cantidad de "
                       "grupos × clasificados por grupo."),
        QStringLiteral("4 grupos × 2 clasificados = 8 parejas en cuartos de final.")}},
      {QStringLiteral("tournament.groups.distribution_mode"),
       {QStringLiteral("Distribución entre grupos"),
        QStringLiteral(
            "• Mezclados: todos los partidos de todos los grupos se reparten en todos los turnos "
            "disponibles.\n• Uno por turno: cada turno se reserva para un grupo específico. Útil "
            "cuando los jugadores de un mismo grupo coinciden en horarios."),
        std::nullopt}},
      {QStringLiteral("tournament.americano.scoring_mode"),
       {QStringLiteral("Modo de puntuación (Americano)"),
        QStringLiteral(
            "• Por games: cada ronda se juega hasta N games (ej. 6).\n• Por tiempo: cada ronda "
            "dura X minutos (ej. 25), gana el que más games hizo.\n• Puntaje corto: el primero que "
            "llega a un total fijo (ej. 32 puntos) gana la ronda."),
        std::nullopt}},
      {QStringLiteral("tournament.americano.rounds"),
       {QStringLiteral("Rondas (Americano)"),
        QStringLiteral("Una ronda = todos los jugadores juegan un partido al mismo tiempo y "
                       "después rotan parejas. Más rondas = más partidos por jugador."),
        QStringLiteral(
            "Con 8 jugadores y 7 rondas, todos terminan jugando contra todos al menos una vez.")}},
      {QStringLiteral("tournament.modality.home_away"),
       {QStringLiteral("Modalidad: Ida vs Ida y vuelta"),
        QStringLiteral(
            "• Ida: cada pareja juega 1 vez contra cada rival.\n• Ida y vuelta: cada pareja juega "
            "2 veces contra cada rival (duplica los partidos y la duración del torneo)."),
        std::nullopt}},
      {QStringLiteral("tournament.category.mode"),
       {QStringLiteral("Categoría del torneo"),
        QStringLiteral(
            "• Única: solo se anotan jugadores de esa categoría exacta.\n• Rango: se admiten "
            "jugadores entre dos categorías (ej. de 5° a 7°).\n• Suma N: la pareja puede tener "
            "categorías distintas siempre que la suma de las dos no supere N."),
        QStringLiteral("Suma 15: un 7° puede jugar con un 8° (7+8=15).")}},
      {QStringLiteral("tournament.allow_solo"),
       {QStringLiteral("Inscripción individual"),
        QStringLiteral("Si está activado, un jugador puede anotarse sin pareja. El club lo "
                       "empareja después con otro jugador que también se anotó solo, o el jugador "
                       "busca compañero dentro de la app."),
        std::nullopt}},
      {QStringLiteral("booking.cancel_cutoff"),
       {QStringLiteral("Cancelación sin penalidad"),
        QStringLiteral("Hasta cuántos minutos antes del turno se puede cancelar sin perder la "
                       "seña. Después de ese límite, la cancelación se considera tarde."),
        QStringLiteral(
            "240 minutos = el cliente puede cancelar gratis hasta 4 horas antes del turno.")}},
      {QStringLiteral("booking.deposit"),
       {QStringLiteral("Seña"),
        QStringLiteral(
            "Lo que el cliente paga por la app al reservar para confirmar la cancha (por Mercado "
            "Pago o transferencia, según lo que tengas activo). Puede ser un monto fijo o un "
            "porcentaje del precio del turno. Si cancela dentro del período de cancelación, se le "
            "devuelve sola: al medio de pago si fue por Mercado Pago, o como crédito para otra "
            "reserva si fue por transferencia. Si cancela tarde, la pierde y queda para el club."),
        std::nullopt}},
      {QStringLiteral("booking.payment_mode"),
       {QStringLiteral("Modo de cobro"),
        QStringLiteral(
            "• Solo en cancha: el cliente paga en el club al llegar, la app no procesa cobros.\n• "
            "Solo Mercado Pago / Mercado Pago + en cancha: se cobra al reservar a través de la app "
            "(monto fijo configurable).\n• Seña por la app + resto en cancha: el cliente paga una "
            "seña (fija o % del precio) al reservar —por Mercado Pago o por transferencia, según "
            "lo que tengas activo— y el resto al llegar. Si cancela a tiempo, la seña se le "
            "devuelve sola."),
        std::nullopt}},
      {QStringLiteral("booking.status.no_show"),
       {QStringLiteral("No-show / Completada"),
        QStringLiteral("No-show: el cliente no se presentó al turno. Completada: el partido se "
                       "jugó. El estado se setea automáticamente cuando termina el turno (o lo "
                       "cambia un staff del club)."),
        std::nullopt}},
      {QStringLiteral("mp.tokens"),
       {QStringLiteral("Tokens de Mercado Pago"),
        QStringLiteral("Los conseguís en Mercado Pago → Tu negocio → Configuraciones → "
                       "Credenciales.\n\n• Public Key: es la clave pública, podés compartirla.\n• "
                       "Access Token: es la clave privada, no la compartas con nadie."),
        std::nullopt}},
      {QStringLiteral("tournament.modality.singles_doubles"),
       {QStringLiteral("Modalidad: singles vs dobles"),
        QStringLiteral("Singles: torneo de jugadores individuales (1 vs 1). Dobles: torneo de "
                       "parejas (2 vs 2), lo habitual en padel."),
        std::nullopt}},
      {QStringLiteral("tournament.match_duration"),
       {QStringLiteral("Duración del partido"),
        QStringLiteral(
            "Tiempo aproximado que dura un partido. Se usa para armar la agenda automática (cuánto "
            "cancha reservar por partido). No corta el partido a los X minutos."),
        std::nullopt}},
      {QStringLiteral("tournament.scheduling_mode"),
       {QStringLiteral("Modo de programación"),
        QStringLiteral(
            "• Rígido: el club fija los horarios y todos los jugadores se ajustan.\n• Flexible: "
            "los jugadores pueden coordinar sus propios horarios dentro de la ventana del torneo."),
        std::nullopt}},
      {QStringLiteral("court.active"),
       {QStringLiteral("Cancha activa"),
        QStringLiteral("Si está desactivada, la cancha no aparece en nuevas reservas, pero los "
                       "turnos ya reservados se mantienen. Sirve para archivar canchas que ya no "
                       "usás sin perder el historial."),
        std::nullopt}},
  };
  // The table is a function-local static: it is built on the first call, with the language
  // guarding that step against concurrent first calls, and is reused afterwards. The reference
  // therefore stays valid after the function returns, and being const it lets callers read rows
  // but not change them.
  return table;
}

// Two different absences can come out of this function. An empty result means that no row has the
// key, whereas a result with a value may still lack a worked example, as "booking.deposit" does.
// Callers must check the outer optional before they touch the text, and then allow separately for
// the missing example.
std::optional<InfoCopy> helpTextFor(const QString &key) {
  // Rows are visited in table order and the search stops at the first match, so a second row with
  // the same key would never be found. Keys must therefore stay unique; nothing here checks that
  // when a row is added. The order of the rows has no other effect on the lookup, so new ones can
  // go anywhere.
  for (const HelpText &row : helpTexts()) {
    // The comparison is exact and case-sensitive, and the dots have no meaning of their own.
    // "tournament.points.bonus" finds its row, but "tournament.points" and
    // "Tournament.points.bonus" find nothing, as there is no fallback to a parent or a similar
    // key.
    if (row.key == key) {
      // The copy is placed in the returned optional, so a caller may change or keep its text
      // without affecting the table.
      return row.copy;
    }
  }
  // Reached only after every row has been compared. An unknown key is an ordinary outcome here:
  // nothing is logged or thrown, so a mistyped key shows up only through what the caller does with
  // the empty result.
  return std::nullopt;
}
