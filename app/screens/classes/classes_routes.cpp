/*
 * Keeps the addresses of the classes area and the table of pages they lead to. The functions
 * return full paths starting at /settings/classes, while the table's patterns are relative to
 * their parent, so a path and its pattern have to be changed together. Callers push a path, and
 * the matched entry builds its screen, passing on the id where the pattern has one.
 */
#include "screens/classes/classes_routes.h"

#include "screens/classes/class_plan_form_screen.h"
#include "screens/classes/class_session_detail_screen.h"
#include "screens/classes/class_student_detail_screen.h"
#include "screens/classes/class_students_screen.h"
#include "screens/classes/class_template_form_screen.h"
#include "screens/classes/class_type_form_screen.h"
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
  // segment() keeps an id with a slash in it from being split into two path parts, which would
  // miss the types/:typeId pattern.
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

// Fixed words stand ahead of parameters at the same level: with types/:typeId first,
// /settings/classes/types/new could open the edit form with "new" as its id.
std::vector<Route> classRoutes() {
  std::vector<Route> table;
  table.push_back(page(
      QStringLiteral("classes"), QStringLiteral("ClassesScreen"),
      [](const RouteState &) { return new ClassesScreen(); },
      {page(QStringLiteral("types/new"), QStringLiteral("ClassTypeFormScreen"),
            [](const RouteState &) { return new ClassTypeFormScreen(); }),
       page(QStringLiteral("types/:typeId"), QStringLiteral("ClassTypeFormScreen"),
            [](const RouteState &state) {
              // The name must match the one after the colon in the pattern. Passing an id puts the
              // form in editing mode; types/new passes none.
              return new ClassTypeFormScreen(state.pathParameter(QStringLiteral("typeId")));
            }),
       page(QStringLiteral("templates/new"), QStringLiteral("ClassTemplateFormScreen"),
            [](const RouteState &) { return new ClassTemplateFormScreen(); }),
       page(QStringLiteral("plans/new"), QStringLiteral("ClassPlanFormScreen"),
            [](const RouteState &) { return new ClassPlanFormScreen(); }),
       page(QStringLiteral("plans/:planId"), QStringLiteral("ClassPlanFormScreen"),
            [](const RouteState &state) {
              return new ClassPlanFormScreen(state.pathParameter(QStringLiteral("planId")));
            }),
       page(QStringLiteral("sessions/:sessionId"), QStringLiteral("ClassSessionDetailScreen"),
            [](const RouteState &state) {
              return new ClassSessionDetailScreen(state.pathParameter(QStringLiteral("sessionId")));
            }),
       page(QStringLiteral("students"), QStringLiteral("ClassStudentsScreen"),
            [](const RouteState &) { return new ClassStudentsScreen(); },
            {page(QStringLiteral(":userId"), QStringLiteral("ClassStudentDetailScreen"),
                  [](const RouteState &state) {
                    // A child of the students page, so its pattern holds only the id: "students"
                    // followed by ":userId" matches students/42.
                    return new ClassStudentDetailScreen(
                        state.pathParameter(QStringLiteral("userId")));
                  })})}));
  return table;
}
