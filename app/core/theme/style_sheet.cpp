/*
 * Builds the application's Qt style sheet as one string, with its colours and shared sizes taken
 * from the theme's tokens and shades. Text styles come from a table, widget rules from a CSS-like
 * literal, and role rules from a list that pairs a role with a selector and its declarations. The
 * last two hold `%{name}` placeholders, which fill() swaps for token values. buildStyleSheet()
 * joins the pieces in a set order, because between selectors of equal specificity Qt takes the
 * later one. Nothing is cached here, so each call puts the string together anew.
 */
#include "core/theme/style_sheet.h"

#include "core/theme/booking_style_sheet.h"
#include "core/theme/shared_shades.h"
#include "core/theme/style_role.h"
#include "core/theme/theme_tokens.h"

#include <QStringList>

namespace {

using namespace theme;

// The side of a person's initial on its disc (the avatar role).
constexpr int avatarSide = 28;

// One rule of a role's look, put together by roleRuleText(), which adds the braces of the block. A
// role may have several entries: heroButton has one for its resting look and one that changes only
// the background under the pointer or with focus.
struct RoleRule {
  // Turned into an attribute selector by roleSelector(), so the sheet uses the name held in
  // styleRoles and no second spelling of it.
  StyleRole role;
  // Each `%1` gets the same attribute, so a selector list must repeat it in every part: in
  // `QLineEdit%1, QLineEdit%1:focus`, a second part without it would reach all focused line edits.
  const char *selector;
  // May hold `%{name}` placeholders, but is joined on after the selector's arg() call, so a `%1`
  // written here would stay in the sheet as it is.
  const char *declarations;
};

// Writes a colour with the alpha it carries. An opaque one takes the short hex form: primary,
// 0xff1b7a3d, becomes `#1b7a3d`. A translucent one needs rgba(), because HexRgb drops the alpha:
// 0x660b1b33 becomes `rgba(11, 27, 51, 102)`.
QString css(QRgb role) {
  const QColor c = QColor::fromRgba(role);
  if (c.alpha() == 255) {
    return c.name(QColor::HexRgb);
  }
  // The alpha is written as an integer from 0 to 255, which Qt style sheets accept, not as the 0
  // to 1 fraction of web CSS.
  return QStringLiteral("rgba(%1, %2, %3, %4)")
      .arg(c.red())
      .arg(c.green())
      .arg(c.blue())
      .arg(c.alpha());
}

// Writes a colour at the given opacity, which replaces the alpha of the role instead of
// multiplying it. The opacity has to lie between 0 and 1, as it is not clamped here: 1.2 would
// write an alpha of 306.
QString css(QRgb role, double opacity) {
  const QColor c = QColor::fromRgba(role);
  // Adding 0.5 makes the cut to int round to the nearest value: for 0.38, 96.9 becomes 97 where a
  // plain cast would give 96. primaryTint, at 0.12, comes out as `rgba(27, 122, 61, 31)`.
  return QStringLiteral("rgba(%1, %2, %3, %4)")
      .arg(c.red())
      .arg(c.green())
      .arg(c.blue())
      .arg(int(opacity * 255 + 0.5));
}

// Fills %{name} placeholders with token values, so that the rules below read like CSS.
QString fill(QString text) {
  // The names the rules below may use. A name that is not listed stays in the text as `%{name}`,
  // so a new placeholder needs its entry here. The hover shades use darker(112), which divides the
  // colour's HSV value by 1.12. avatarRadius is an integer division, 28 / 2 = 14, so avatarSide
  // has to stay even for the radius to be exactly half of it; a side of 29 would still give 14.
  const std::initializer_list<std::pair<const char *, QString>> values = {
      {"primary", css(colors::primary)},
      {"primaryHover", QColor::fromRgba(colors::primary).darker(112).name()},
      {"primaryTint", css(colors::primary, 0.12)},
      {"primaryFaint", css(colors::primary, 0.06)},
      {"primaryTintHover", css(colors::primary, 0.2)},
      {"primaryDisabled", css(colors::primary, 0.38)},
      // A tonal button that cannot be pressed: a grey wash, not the green tint.
      {"disabledTint", css(colors::onSurface, 0.08)},
      {"onPrimary", css(colors::onPrimary)},
      {"secondary", css(colors::secondary)},
      {"navy", css(colors::navy)},
      {"onSurface", css(colors::onSurface)},
      {"onHero", css(colors::onHero)},
      {"onHeroTint", css(colors::onHero, 0.14)},
      {"onHeroHover", css(colors::onHero, 0.22)},
      {"secondaryText", css(colors::secondaryText)},
      {"hint", css(colors::hint)},
      {"outline", css(colors::outline)},
      {"error", css(colors::error)},
      {"errorHover", QColor::fromRgba(colors::error).darker(112).name()},
      {"errorDisabled", css(colors::error, 0.38)},
      {"onError", css(colors::onError)},
      {"surface", css(colors::surface)},
      {"page", css(colors::pageBackground)},
      {"snack", css(colors::snackBarBackground)},
      {"snackAction", css(colors::snackBarAction)},
      {"successTint", css(colors::successTint)},
      {"live", css(shades::live)},
      {"warningTint", css(colors::warningTint)},
      // Amber, the colour of a low stock.
      {"warning", css(theme::shades::deepAmber)},
      {"errorTint", css(colors::errorTint)},
      {"buttonRadius", QString::number(radii::button)},
      {"fieldRadius", QString::number(radii::field)},
      {"cardRadius", QString::number(radii::card)},
      {"tileRadius", QString::number(radii::listTile)},
      {"snackRadius", QString::number(radii::snackBar)},
      {"sheetRadius", QString::number(radii::sheet)},
      {"buttonHeight", QString::number(sizes::buttonHeight)},
      {"compactHeight", QString::number(sizes::compactButtonHeight)},
      {"iconFont", QLatin1String(iconFontFamily)},
      {"appBarTitleSize", QString::number(appBar::titlePixelSize)},
      {"appBarTitleWeight", QString::number(appBar::titleWeight)},
      {"avatarSide", QString::number(avatarSide)},
      {"avatarRadius", QString::number(avatarSide / 2)},
      {"titleLargeSize", QString::number(spec(TextStyle::titleLarge).pixelSize)},
      {"titleLargeWeight", QString::number(spec(TextStyle::titleLarge).weight)},
  };
  // A name is replaced together with its `%{` and `}`, so `primary` leaves `%{primaryTint}` alone.
  // No value contains a placeholder itself, so the order of the entries does not matter.
  for (const auto &[name, value] : values) {
    text.replace(QStringLiteral("%{") + QLatin1String(name) + QLatin1Char('}'), value);
  }
  return text;
}

// Writes one rule for each entry of textStyles, matched by a label's `textStyle` property. These
// rules stand before the plain `QLabel` colour rule and still keep their colour, since a selector
// with an attribute outranks a bare type. Against `QLabel[role=...]` the specificity is equal, so
// there the later rule, the role's, wins. The entry's letterSpacing is not written to the sheet.
QString textStyleRules() {
  QString out;
  for (const TextStyleSpec &style : textStyles) {
    // Each arg() fills the lowest numbered marker left, so the calls must keep the order name,
    // size, weight, colour. titleLarge gives `QLabel[textStyle="titleLarge"] { font-size: 18px;
    // font-weight: 700; color: #0b1b33; }`.
    out += QStringLiteral("QLabel[textStyle=\"%1\"] { font-size: %2px; font-weight: %3; "
                          "color: %4; }\n")
               .arg(QLatin1String(style.name))
               .arg(style.pixelSize)
               .arg(style.weight)
               .arg(css(style.color));
  }
  return out;
}

// Heights in a style sheet leave out the border, so the outlined button asks for 48px, which two
// 2px borders bring to the 52px of buttonHeight; its compact form asks for 36px to reach 40px.
// Both must stay after the general rule they override, as the specificity is equal. A focused line
// edit gains 1px of border and gives up 1px of side padding (1 + 16 = 2 + 15), so its text does
// not shift sideways. Middle and last segments drop their left border, so that neighbours share a
// single line.
const char *const rules = R"(
QToolTip { background: %{onSurface}; color: %{surface}; border: none; border-radius: 6px;
  padding: 6px 8px; }
QLabel { color: %{onSurface}; }
QScrollArea { background: transparent; border: none; }
QScrollArea > QWidget#qt_scrollarea_viewport { background: transparent; }
QScrollArea > QWidget#qt_scrollarea_viewport > QWidget { background: transparent; }
QScrollBar:vertical { background: transparent; width: 10px; margin: 2px; }
QScrollBar:horizontal { background: transparent; height: 10px; margin: 2px; }
QScrollBar::handle { background: %{outline}; border-radius: 3px; min-height: 32px;
  min-width: 32px; }
QScrollBar::handle:hover { background: %{hint}; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }
QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }
QTabBar { background: %{surface}; }
QTabBar::tab { background: transparent; color: %{secondaryText}; border: none;
  border-bottom: 2px solid transparent; padding: 12px 16px; font-size: 14px; font-weight: 600; }
QTabBar::tab:selected { color: %{primary}; border-bottom: 2px solid %{primary}; }
QTabBar::tab:hover { background: %{primaryTint}; }

QPushButton[kind="filled"], QPushButton[kind="danger"], QPushButton[kind="outlined"],
QPushButton[kind="text"], QPushButton[kind="tonal"] {
  border-radius: %{buttonRadius}px; font-size: 16px; font-weight: 600; padding: 0 24px;
  min-height: %{buttonHeight}px; }
QPushButton[kind="filled"] { background: %{primary}; color: %{onPrimary}; border: none; }
QPushButton[kind="filled"]:hover, QPushButton[kind="filled"]:focus { background: %{primaryHover}; }
QPushButton[kind="filled"]:disabled { background: %{primaryDisabled}; color: %{onPrimary}; }
QPushButton[kind="danger"] { background: %{error}; color: %{onError}; border: none; }
QPushButton[kind="danger"]:hover, QPushButton[kind="danger"]:focus { background: %{errorHover}; }
QPushButton[kind="danger"]:disabled { background: %{errorDisabled}; color: %{onError}; }
QPushButton[kind="tonal"] { background: %{primaryTint}; color: %{primary}; border: none; }
QPushButton[kind="tonal"]:hover, QPushButton[kind="tonal"]:focus { background: %{primaryTintHover}; }
QPushButton[kind="tonal"]:disabled { background: %{disabledTint}; color: %{hint}; }
QPushButton[kind="outlined"] { background: transparent; color: %{primary};
  border: 2px solid %{primary}; min-height: 48px; }
QPushButton[kind="outlined"]:hover, QPushButton[kind="outlined"]:focus { background: %{primaryFaint}; }
QPushButton[kind="outlined"]:disabled { color: %{hint}; border-color: %{outline}; }
QPushButton[kind="text"] { background: transparent; color: %{primary}; border: none;
  font-size: 14px; padding: 0 12px; min-height: %{compactHeight}px; }
QPushButton[kind="text"]:hover, QPushButton[kind="text"]:focus { background: %{primaryFaint}; }
QPushButton[kind="text"]:disabled { color: %{hint}; }
*[compactButtons="true"] QPushButton[kind="filled"],
*[compactButtons="true"] QPushButton[kind="danger"],
*[compactButtons="true"] QPushButton[kind="outlined"],
*[compactButtons="true"] QPushButton[kind="tonal"],
*[compactButtons="true"] QPushButton[kind="text"] {
  font-size: 14px; font-weight: 600; padding: 0 16px; min-height: %{compactHeight}px;
  max-height: %{compactHeight}px; min-width: 0; }
*[compactButtons="true"] QPushButton[kind="outlined"] { min-height: 36px; max-height: 36px; }

QPushButton[segment] { background: %{surface}; color: %{onSurface}; border: 1px solid %{outline};
  font-size: 14px; font-weight: 600; padding: 0 16px; min-height: 40px; border-radius: 0; }
QPushButton[segment]:checked { background: %{primaryTint}; color: %{primary}; }
QPushButton[segment]:focus { border-color: %{primary}; }
QPushButton[segment]:disabled { color: %{hint}; }
QPushButton[segment="first"] { border-top-left-radius: 20px; border-bottom-left-radius: 20px; }
QPushButton[segment="last"] { border-top-right-radius: 20px; border-bottom-right-radius: 20px; }
QPushButton[segment="only"] { border-radius: 20px; }
QPushButton[segment="middle"], QPushButton[segment="last"] { border-left: none; }

QToolButton[kind="icon"] { background: transparent; border: none; border-radius: 20px;
  color: %{onSurface}; padding: 8px; }
QToolButton[kind="icon"]:hover, QToolButton[kind="icon"]:focus { background: %{primaryTint}; }
QToolButton[kind="icon"]:checked { color: %{primary}; }
QToolButton[kind="icon"]:disabled { color: %{hint}; background: transparent; }

QLineEdit, QPlainTextEdit, QTextEdit, QComboBox, QSpinBox, QDoubleSpinBox, QTimeEdit, QDateEdit {
  background: %{surface}; color: %{onSurface}; border: 1px solid %{outline};
  border-radius: %{fieldRadius}px; selection-background-color: %{primaryTint};
  selection-color: %{onSurface}; }
QLineEdit, QComboBox { padding: 0 16px; min-height: 50px; }
QPlainTextEdit, QTextEdit { padding: 12px; }
QSpinBox, QDoubleSpinBox, QTimeEdit, QDateEdit { padding: 6px 12px; min-height: 28px; }
QLineEdit:focus, QPlainTextEdit:focus, QTextEdit:focus, QComboBox:focus, QSpinBox:focus,
QDoubleSpinBox:focus, QTimeEdit:focus, QDateEdit:focus { border: 2px solid %{primary}; }
QLineEdit:focus, QComboBox:focus { padding: 0 15px; }
QLineEdit:disabled, QComboBox:disabled { color: %{hint}; }
QLineEdit[error="true"], QPlainTextEdit[error="true"] { border: 1px solid %{error}; }
QComboBox::drop-down { border: none; width: 32px; }
QComboBox QAbstractItemView { background: %{surface}; border: 1px solid %{outline};
  selection-background-color: %{primaryTint}; selection-color: %{onSurface}; outline: none; }
QLabel#textFieldLabel[state="rest"] { color: %{secondaryText}; }
QLabel#textFieldLabel[state="focus"] { color: %{primary}; }
QLabel#textFieldLabel[state="error"] { color: %{error}; }
QLabel#textFieldPrefix { color: %{secondaryText}; font-size: 16px; }

QFrame[card="true"] { background: %{surface}; border: 1px solid %{outline};
  border-radius: %{cardRadius}px; }
QFrame[banner="success"] { background: %{successTint}; border: none;
  border-bottom: 1px solid %{outline}; }
QFrame[banner="warning"] { background: %{warningTint}; border: none;
  border-bottom: 1px solid %{outline}; }
QFrame[listTile="true"] { background: transparent; border-radius: %{tileRadius}px;
  padding: 2px 16px; }
QFrame[listTile="true"]:hover { background: %{primaryFaint}; }
QFrame[divider="horizontal"] { background: %{outline}; border: none; min-height: 1px;
  max-height: 1px; }
QFrame[divider="vertical"] { background: %{outline}; border: none; min-width: 1px;
  max-width: 1px; }
QProgressBar { background: %{outline}; border: none; border-radius: 2px; max-height: 4px;
  min-height: 4px; text-align: center; color: transparent; }
QProgressBar::chunk { background: %{primary}; border-radius: 2px; }

QWidget#appErrorScreen { background: %{page}; }

QDialog { background: %{surface}; }
QMenu { background: %{surface}; border: 1px solid %{outline}; border-radius: 8px; padding: 4px; }
QMenu::item { padding: 8px 16px; border-radius: 6px; color: %{onSurface}; }
QMenu::item:selected { background: %{primaryTint}; }
QCalendarWidget QWidget#qt_calendar_navigationbar { background: %{surface}; }
QCalendarWidget QToolButton { color: %{navy}; background: transparent; border: none;
  font-size: 15px; font-weight: 700; padding: 6px 10px; border-radius: 8px; }
QCalendarWidget QToolButton:hover { background: %{primaryTint}; }
QCalendarWidget QAbstractItemView { background: %{surface}; color: %{onSurface};
  selection-background-color: %{primary}; selection-color: %{onPrimary}; outline: none; }

QFrame[appBar="true"] { background: %{surface}; border: none; }
QFrame[appBar="true"][scrolledUnder="true"] { border-bottom: 1px solid %{outline}; }
QFrame#snackBar { background: %{snack}; border-radius: %{snackRadius}px; }
QLabel#snackBarLabel { color: %{surface}; font-size: 14px; }
QPushButton#snackBarActionButton { background: transparent; color: %{snackAction}; border: none;
  font-size: 14px; font-weight: 700; padding: 6px 10px; min-height: 0; }
QFrame#bottomSheetPanel { background: %{surface}; border-top-left-radius: %{sheetRadius}px;
  border-top-right-radius: %{sheetRadius}px; }
QFrame#navigationDrawerPanel, QWidget#sideNavigation { background: %{surface}; }
QFrame[stepBar="done"] { background: %{primary}; border: none; border-radius: 3px; }
QFrame[stepBar="todo"] { background: %{outline}; border: none; border-radius: 3px; }
QFrame[band="header"] { background: %{surface}; border: none;
  border-bottom: 1px solid %{outline}; }
QFrame[band="footer"] { background: %{surface}; border: none; border-top: 1px solid %{outline}; }
QFrame#snackBar[tone="success"] { background: %{primary}; }
QFrame#snackBar[tone="error"] { background: %{error}; }
QLabel#snackBarIcon { color: %{onPrimary}; }
)";

// `%1` in a selector stands for the role's attribute, `[role="name"]`. After the rules above:
// a role's look wins over a text style's or a field's.
const std::initializer_list<RoleRule> roleRules = {
    {StyleRole::fieldInput, "QLineEdit%1, QLineEdit%1:focus",
     "border: none; background: transparent; padding: 0; min-height: 0; font-size: 16px;"},
    // A title typed in place: no frame, in the title text style (which selects only labels).
    {StyleRole::bareTitle, "QLineEdit%1, QLineEdit%1:focus",
     "border: none; background: transparent; padding: 0; min-height: 0; "
     "font-size: %{titleLargeSize}px; font-weight: %{titleLargeWeight};"},
    {StyleRole::errorPanel, "QFrame%1",
     "background: %{errorTint}; border: 1px solid %{error}; border-radius: %{tileRadius}px;"},
    {StyleRole::error, "QLabel%1", "color: %{error};"},
    {StyleRole::warning, "QLabel%1", "color: %{warning};"},
    {StyleRole::helper, "QLabel%1", "color: %{secondaryText}; font-size: 12px;"},
    {StyleRole::tip, "QLabel%1", "font-size: 14px; font-style: italic;"},
    {StyleRole::errorIcon, "QLabel%1",
     "font-family: \"%{iconFont}\"; font-size: 48px; color: %{error};"},
    {StyleRole::errorDetail, "QPlainTextEdit%1",
     "background: %{surface}; border-radius: %{tileRadius}px;"},
    {StyleRole::appBarTitle, "QLabel%1",
     "font-size: %{appBarTitleSize}px; font-weight: %{appBarTitleWeight}; color: %{navy};"},
    {StyleRole::pageHeaderTitle, "QLabel%1", "font-size: 20px; font-weight: 800; color: %{navy};"},
    {StyleRole::pageHeaderSubtitle, "QLabel%1", "font-size: 14px; color: %{secondaryText};"},
    {StyleRole::sectionTitle, "QLabel%1",
     "font-size: 16px; font-weight: 700; color: %{onSurface};"},
    {StyleRole::emptyStateTitle, "QLabel%1",
     "font-size: 16px; font-weight: 700; color: %{onSurface};"},
    {StyleRole::emptyStateMessage, "QLabel%1", "font-size: 12px; color: %{secondaryText};"},
    {StyleRole::dialogTitle, "QLabel%1", "font-size: 20px; font-weight: 700; color: %{navy};"},
    {StyleRole::dialogMessage, "QLabel%1", "font-size: 14px; color: %{onSurface};"},
    {StyleRole::bannerTitle, "QLabel%1", "font-size: 14px; font-weight: 700; color: %{onSurface};"},
    {StyleRole::sideNavigationTitle, "QLabel%1",
     "font-size: 16px; font-weight: 700; color: %{navy};"},
    {StyleRole::cardTitle, "QLabel%1", "font-size: 16px; font-weight: 800; color: %{onSurface};"},
    {StyleRole::cardAmount, "QLabel%1", "font-size: 16px; font-weight: 800; color: %{primary};"},
    {StyleRole::stepPill, "QLabel%1",
     "background: %{successTint}; color: %{primary}; font-weight: 700; border-radius: 12px; "
     "padding: 4px 12px;"},
    // A value set off on the green tint, at the weight of the text style it was given.
    {StyleRole::successPill, "QLabel%1",
     "background: %{successTint}; color: %{primary}; border-radius: 12px; padding: 4px 12px;"},
    // An initial on a green disc. A style sheet draws a circle only from a radius of exactly half
    // the side (a larger one squares the corners), so the role sets the side as well.
    {StyleRole::avatar, "QLabel%1",
     "background: %{successTint}; color: %{primary}; min-width: %{avatarSide}px; "
     "max-width: %{avatarSide}px; min-height: %{avatarSide}px; max-height: %{avatarSide}px; "
     "border-radius: %{avatarRadius}px;"},
    {StyleRole::wizardBrand, "QLabel%1", "color: %{navy}; font-weight: 700;"},
    {StyleRole::doneCount, "QLabel%1", "color: %{live}; font-weight: 700;"},
    {StyleRole::heroTitle, "QLabel%1", "font-size: 22px; font-weight: 800; color: %{onHero};"},
    {StyleRole::heroButton, "QPushButton%1",
     "background: %{onHeroTint}; color: %{onHero}; border: none; border-radius: 18px; "
     "min-height: 36px; max-height: 36px; padding: 0 16px;"},
    {StyleRole::heroButton, "QPushButton%1:hover, QPushButton%1:focus",
     "background: %{onHeroHover};"},
};

// Writes the rules in the order of roleRules and fills the placeholders once at the end, so the
// table of values is built one time and not for each rule. bookingTimeRange and
// bookingSectionTitle have no entry in the list, so this text holds no rule for them.
QString roleRuleText() {
  QString out;
  for (const RoleRule &rule : roleRules) {
    // arg() replaces every `%1` of the selector in one call. The fieldInput entry starts as
    // `QLineEdit[role="fieldInput"], QLineEdit[role="fieldInput"]:focus { border: none;`.
    out += QString::fromLatin1(rule.selector).arg(roleSelector(rule.role)) + QStringLiteral(" { ") +
           QLatin1String(rule.declarations) + QStringLiteral(" }\n");
  }
  return fill(out);
}

} // namespace

// The name is read from styleRoles at the role's value less one (error is 1, so index 0). This
// holds only while that list keeps the order of the enumeration; out of order, a rule would carry
// another role's name. The result names no widget type, so callers put one in front, as in
// `QLabel[role="cardTitle"]`.
QString roleSelector(theme::StyleRole role) {
  return QStringLiteral("[role=\"%1\"]").arg(QLatin1String(theme::styleRoleName(role)));
}

// The closing rules settle which colour a label gets. `muted` stands after the role rules, so a
// muted cardTitle turns to the secondary text colour but keeps its size and weight. The error rule
// is then written a second time behind it: without that, a label both muted and in error would
// lose its red. Selectors with an object name, such as `QLabel#snackBarLabel`, outrank these
// wherever they stand. bookingStyleRules() is joined as it comes, without fill(), so its text has
// to arrive with its values in place.
QString buildStyleSheet() {
  // Text styles first: the rules after them (muted, error) override their colour.
  return textStyleRules() + fill(QString::fromLatin1(rules)) + roleRuleText() +
         bookingStyleRules() +
         fill(QStringLiteral("QLabel[muted=\"true\"] { color: %{secondaryText}; }\nQLabel") +
              roleSelector(StyleRole::error) + QStringLiteral(" { color: %{error}; }\n"));
}
