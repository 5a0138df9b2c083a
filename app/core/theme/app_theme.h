#pragma once

#include "core/theme/theme_tokens.h"

#include <QFont>
#include <QPalette>
#include <QString>

class QApplication;
class QWidget;

// The panel's one light theme: the palette the Fusion style draws with and the style sheet
// that gives buttons, fields, cards and texts their look. Widgets choose a look through their
// object name and the dynamic properties listed in docs/theme.md, never through colours.
struct AppTheme {
  QPalette palette;
  QString styleSheet;
  QFont font;
};

// Built afresh at each call from the tokens.
AppTheme appTheme();

// Fusion style, palette, style sheet and the "Inter" font (the platform's default font where
// Inter is not installed). Also loads the icon font and has the keyboard's focus ring drawn on
// every button (core/theme/focus_ring.h).
void applyAppTheme(QApplication &app);

// Re-applies the style sheet to a widget whose dynamic properties changed; Qt does not notice
// such a change by itself.
void repolish(QWidget *widget);

// Sets a dynamic property that the style sheet selects on and re-polishes.
void setStyleProperty(QWidget *widget, const char *name, const QVariant &value);

// The look of a button of that kind.
void setKind(QWidget *widget, theme::ButtonKind kind);

// One of the twelve text styles, including its letter spacing, which style sheets cannot
// express.
void setTextStyle(QWidget *widget, theme::TextStyle style);

// Secondary-text colour for a label.
void setMuted(QWidget *widget, bool muted = true);
