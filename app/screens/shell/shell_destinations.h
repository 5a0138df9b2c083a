#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class SideNavigation;
class QWidget;

// One entry of the shell's side navigation, and what choosing it does.
struct ShellEntry {
  enum class Action { switchBranch, navigate, reportProblem, signOut };

  QString key; // object name key + "NavButton"
  QString iconName;
  QString label;
  bool inDrawer;
  Action action;
  int branch;   // the branch to switch to, and the branch it is highlighted in (-1: never)
  QString path; // where it navigates; also the location prefix that highlights it
};

// The twelve entries in their order: the last three sit at the bottom.
const QList<ShellEntry> &shellEntries();
const ShellEntry *shellEntry(const QString &key);

// The keys of the entries highlighted at `location` (a path without query) in `branch`.
// "/settings/classes" and "/settings/shop" highlight their own entries, not "Configuración".
QStringList highlightedShellEntries(const QString &location, int branch);

// The bottom bar's selected destination: 0 "Hoy", 1 "Reservas", 2 "Torneos", 3 "Jugadores",
// and 4 "Más" for every other page.
int bottomNavigationIndex(const QString &location);

// The permanent side navigation from a window 900 logical pixels wide; the panel runs only on
// desktop systems, where the rule applies.
bool useSidebarNavigation(int windowWidth);

// The side navigation with the shell's entries; inside the drawer the entries that the bottom
// bar already offers are left out.
SideNavigation *buildShellSideNavigation(const QString &title, bool inDrawer,
                                         QWidget *parent = nullptr);
