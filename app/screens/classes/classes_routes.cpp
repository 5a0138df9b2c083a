#include "screens/classes/classes_routes.h"

#include "screens/classes/class_session_detail_screen.h"
#include "screens/classes/classes_screen.h"
#include "screens/route_building.h"

namespace routes {

QString classes() {
  return QStringLiteral("/settings/classes");
}

QString newClassType() {
  return QStringLiteral("/settings/classes/types/new");
}

QString classType(const QString &typeId) {
  return QStringLiteral("/settings/classes/types/") + segment(typeId);
}

QString newClassTemplate() {
  return QStringLiteral("/settings/classes/templates/new");
}

QString newClassPlan() {
  return QStringLiteral("/settings/classes/plans/new");
}

QString classPlan(const QString &planId) {
  return QStringLiteral("/settings/classes/plans/") + segment(planId);
}

QString classSession(const QString &sessionId) {
  return QStringLiteral("/settings/classes/sessions/") + segment(sessionId);
}

QString classStudents() {
  return QStringLiteral("/settings/classes/students");
}

QString classStudent(const QString &userId) {
  return QStringLiteral("/settings/classes/students/") + segment(userId);
}

} // namespace routes

std::vector<Route> classRoutes() {
  std::vector<Route> table;
  table.push_back(page(
      QStringLiteral("classes"), QStringLiteral("ClassesScreen"),
      [](const RouteState &) { return new ClassesScreen(); },
      {standIn(QStringLiteral("types/new"), QStringLiteral("ClassTypeFormScreen"),
               QStringLiteral("Tipo de clase")),
       standIn(QStringLiteral("types/:typeId"), QStringLiteral("ClassTypeFormScreen"),
               QStringLiteral("Tipo de clase")),
       standIn(QStringLiteral("templates/new"), QStringLiteral("ClassTemplateFormScreen"),
               QStringLiteral("Nuevo horario de clase")),
       standIn(QStringLiteral("plans/new"), QStringLiteral("ClassPlanFormScreen"),
               QStringLiteral("Plan de clases")),
       standIn(QStringLiteral("plans/:planId"), QStringLiteral("ClassPlanFormScreen"),
               QStringLiteral("Plan de clases")),
       page(QStringLiteral("sessions/:sessionId"), QStringLiteral("ClassSessionDetailScreen"),
            [](const RouteState &state) {
              return new ClassSessionDetailScreen(state.pathParameter(QStringLiteral("sessionId")));
            }),
       standIn(QStringLiteral("students"), QStringLiteral("ClassStudentsScreen"),
               QStringLiteral("Alumnos"),
               {standIn(QStringLiteral(":userId"), QStringLiteral("ClassStudentDetailScreen"),
                        QStringLiteral("Alumno"))})}));
  return table;
}
