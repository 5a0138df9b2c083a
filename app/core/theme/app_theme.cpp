#include "core/theme/app_theme.h"

#include "core/theme/focus_ring.h"
#include "core/theme/material_icons.h"
#include "core/theme/style_sheet.h"
#include "core/theme/theme_tokens.h"

#include <QApplication>
#include <QDebug>
#include <QFontDatabase>
#include <QPointer>
#include <QStyle>
#include <QStyleFactory>
#include <QThread>
#include <QWidget>

#include <array>
#include <iterator>

namespace theme {

namespace {

QFont buildTextStyleFont(TextStyle style, const QFont &base, bool hasFamily) {
  const TextStyleSpec &s = spec(style);
  QFont result = base;
  if (hasFamily) {
    result.setFamily(QLatin1String(fontFamily));
  }
  result.setPixelSize(s.pixelSize);
  result.setWeight(QFont::Weight(s.weight));
  result.setLetterSpacing(QFont::AbsoluteSpacing, s.letterSpacing);
  return result;
}

bool hasPanelFamily() {
  return QFontDatabase::families().contains(QLatin1String(fontFamily));
}

// The fonts of the text styles, built for one application font. Painted rows ask for them
// hundreds of times a page, and listing the installed families each time cost more than
// the rest of building a row.
struct TextStyleFonts {
  QPointer<QGuiApplication> watched;
  bool built = false;
  QFont base;
  std::array<QFont, std::size(textStyles)> fonts;

  void build(const QFont &applicationFont) {
    base = applicationFont;
    const bool hasFamily = hasPanelFamily();
    for (std::size_t i = 0; i < fonts.size(); ++i) {
      fonts[i] = buildTextStyleFont(TextStyle(i), base, hasFamily);
    }
    built = true;
  }
};

} // namespace

QFont font(TextStyle style) {
  auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
  if (!application || QThread::currentThread() != application->thread()) {
    return buildTextStyleFont(style, QApplication::font(), hasPanelFamily());
  }
  // Never destroyed: a font must not outlive the application's font cache, as one destroyed
  // at exit would.
  static auto *const cache = new TextStyleFonts;
  if (cache->watched != application) {
    // A font added or removed may add or remove the panel's family.
    QObject::connect(application, &QGuiApplication::fontDatabaseChanged, application,
                     [] { cache->built = false; });
    cache->watched = application;
    cache->built = false;
  }
  const QFont applicationFont = QApplication::font();
  if (!cache->built || applicationFont != cache->base) {
    cache->build(applicationFont);
  }
  return cache->fonts[std::size_t(style)];
}

const char *buttonKindName(ButtonKind kind) {
  switch (kind) {
  case ButtonKind::filled:
    return "filled";
  case ButtonKind::outlined:
    return "outlined";
  case ButtonKind::text:
    return "text";
  case ButtonKind::danger:
    return "danger";
  case ButtonKind::tonal:
    return "tonal";
  case ButtonKind::icon:
    return "icon";
  }
  return "filled";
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

// Installed with the panel's other fonts (scripts/install-deps.sh).
constexpr const char *emojiFontFamily = "Noto Color Emoji";

QFont buildFont() {
  QFont font = QApplication::font();
  const QStringList installed = QFontDatabase::families();
  QStringList families;
  if (installed.contains(QLatin1String(theme::fontFamily))) {
    families.append(QLatin1String(theme::fontFamily));
  } else {
    qDebug() << "[Theme] Inter is not installed; using the default font";
    families.append(font.family());
  }
  // Inter has no emoji: the greeting's wave and the like come from the colour emoji font, not
  // as an empty box.
  if (installed.contains(QLatin1String(emojiFontFamily))) {
    families.append(QLatin1String(emojiFontFamily));
  }
  font.setFamilies(families);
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
  drawFocusRingsOnButtons();
}

void repolish(QWidget *widget) {
  if (!widget) {
    return;
  }
  // A widget not yet polished takes its properties at its first polish, when it is first
  // shown or measured. Polishing it here, before it sits in its window, made the style sheet
  // work for it twice: once now and again when it was put in its place.
  if (!widget->testAttribute(Qt::WA_WState_Polished)) {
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

void setKind(QWidget *widget, theme::ButtonKind kind) {
  setStyleProperty(widget, "kind", QString::fromLatin1(theme::buttonKindName(kind)));
}

void setTextStyle(QWidget *widget, theme::TextStyle style) {
  if (!widget) {
    return;
  }
  const theme::TextStyleSpec &spec = theme::spec(style);
  setStyleProperty(widget, "textStyle", QString::fromLatin1(spec.name));
  // After the re-polish: polishing rebuilds the font from the style sheet's rule.
  QFont font = widget->font();
  font.setLetterSpacing(QFont::AbsoluteSpacing, spec.letterSpacing);
  widget->setFont(font);
}

void setMuted(QWidget *widget, bool muted) {
  setStyleProperty(widget, "muted", muted);
}
