#include "core/theme/app_theme.h"

#include "core/theme/material_icons.h"
#include "core/theme/style_sheet.h"
#include "core/theme/theme_tokens.h"

#include <QApplication>
#include <QDebug>
#include <QFontDatabase>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

namespace theme {

const TextStyle *findTextStyle(const QString &name) {
  for (const TextStyle &style : textStyles) {
    if (name == QLatin1String(style.name)) {
      return &style;
    }
  }
  return nullptr;
}

} // namespace theme

namespace {

QPalette buildPalette() {
  using namespace theme;
  QPalette p;
  const QColor text = color(colors::onSurface);
  p.setColor(QPalette::Window, color(colors::pageBackground));
  p.setColor(QPalette::WindowText, text);
  p.setColor(QPalette::Base, color(colors::surface));
  p.setColor(QPalette::AlternateBase, color(colors::pageBackground));
  p.setColor(QPalette::Text, text);
  p.setColor(QPalette::Button, color(colors::surface));
  p.setColor(QPalette::ButtonText, text);
  p.setColor(QPalette::BrightText, color(colors::onError));
  p.setColor(QPalette::Highlight, color(colors::primary));
  p.setColor(QPalette::HighlightedText, color(colors::onPrimary));
  p.setColor(QPalette::PlaceholderText, color(colors::hint));
  p.setColor(QPalette::Link, color(colors::primary));
  p.setColor(QPalette::LinkVisited, color(colors::primary));
  p.setColor(QPalette::ToolTipBase, color(colors::onSurface));
  p.setColor(QPalette::ToolTipText, color(colors::surface));
  p.setColor(QPalette::Mid, color(colors::outline));
  p.setColor(QPalette::Midlight, color(colors::outline));
  p.setColor(QPalette::Dark, color(colors::hint));
  p.setColor(QPalette::Light, color(colors::surface));
  for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    p.setColor(QPalette::Disabled, role, color(colors::hint));
  }
  return p;
}

QFont buildFont() {
  QFont font = QApplication::font();
  if (QFontDatabase::families().contains(QLatin1String(theme::fontFamily))) {
    font.setFamily(QLatin1String(theme::fontFamily));
  } else {
    qDebug() << "[Theme] Inter is not installed; using the default font";
  }
  font.setPixelSize(14);
  return font;
}

} // namespace

AppTheme appTheme() {
  AppTheme theme;
  theme.palette = buildPalette();
  theme.styleSheet = buildStyleSheet();
  theme.font = buildFont();
  return theme;
}

void applyAppTheme(QApplication &app) {
  loadMaterialIconFont();
  if (QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion"))) {
    QApplication::setStyle(fusion);
  }
  const AppTheme theme = appTheme();
  QApplication::setPalette(theme.palette);
  QApplication::setFont(theme.font);
  app.setStyleSheet(theme.styleSheet);
}

void repolish(QWidget *widget) {
  if (!widget) {
    return;
  }
  widget->style()->unpolish(widget);
  widget->style()->polish(widget);
  widget->update();
}

void setStyleProperty(QWidget *widget, const char *name, const QVariant &value) {
  if (!widget || widget->property(name) == value) {
    return;
  }
  widget->setProperty(name, value);
  repolish(widget);
}

void setKind(QWidget *widget, const QString &kind) {
  setStyleProperty(widget, "kind", kind);
}

void setTextStyle(QWidget *widget, const QString &style) {
  if (!widget) {
    return;
  }
  setStyleProperty(widget, "textStyle", style);
  // After the re-polish: polishing rebuilds the font from the style sheet's rule.
  if (const theme::TextStyle *found = theme::findTextStyle(style)) {
    QFont font = widget->font();
    font.setLetterSpacing(QFont::AbsoluteSpacing, found->letterSpacing);
    widget->setFont(font);
  }
}

void setMuted(QWidget *widget, bool muted) {
  setStyleProperty(widget, "muted", muted);
}
