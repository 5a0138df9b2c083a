#pragma once

#include <QString>

class QVBoxLayout;
class QWidget;

// Fills `section` with the page's white section card, titled with the icon and the title, and
// gives the column below the title, where the section's content goes.
QVBoxLayout *pageSectionCard(QWidget *section, const QString &iconName, const QString &title,
                             int spacing);
