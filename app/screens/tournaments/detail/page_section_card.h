#pragma once

#include <QString>

class QVBoxLayout;
class QWidget;

// Fills `section` with the page's white section card, titled with the icon and the title, and
// gives the column below the title, where the section's content goes.
// `trailing`, when given, stands at the end of the title's line.
QVBoxLayout *pageSectionCard(QWidget *section, const QString &iconName, const QString &title,
                             int spacing, QWidget *trailing = nullptr);
