#pragma once

#include "core/router/route.h"

#include <QString>

#include <vector>

// The addresses of the area, built here only: ids are percent-encoded as one segment.
namespace routes {
// The classes page.
QString classes();
// The form of a new class type.
QString newClassType();
// The form of an existing class type.
QString classType(const QString &typeId);
// The weekly class slot form.
QString newClassTemplate();
// The form of a new class plan.
QString newClassPlan();
// The form of an existing class plan.
QString classPlan(const QString &planId);
// One class session.
QString classSession(const QString &sessionId);
// The class students.
QString classStudents();
// One class student.
QString classStudent(const QString &userId);
} // namespace routes

// Classes, below the settings hub. "types/new" and "plans/new" come before their ids.
std::vector<Route> classRoutes();
