/*
 * Turns an icon name into a codepoint, the codepoint into a one-character text, and that text into
 * a QIcon that paints itself from the icon font. Names are looked up in a built-in table first and
 * then in a table parsed from a system file, each built once and kept for the life of the process.
 * The font is registered the first time one is asked for, so painting an icon needs no earlier
 * set-up call. An unknown name travels through the chain as 0, then as an empty text, then as a
 * null icon.
 */
#include "core/theme/material_icons.h"

#include "core/theme/theme_tokens.h"

#include <QFile>
#include <QFontDatabase>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>

namespace {

// The icons the panel uses, so that lookups do not depend on a codepoint file being present
// (it is not shipped on every platform).
const QHash<QString, char32_t> &builtInCodepoints() {
  // Built on the first call and shared afterwards. Returning a reference to this one table is what
  // lets materialIconCodepoint compare an iterator from one call with the end from another.
  static const QHash<QString, char32_t> table = {
      {QStringLiteral("storefront"), 0xea12},
      {QStringLiteral("local_drink"), 0xe544},
      {QStringLiteral("fastfood"), 0xe57a},
      {QStringLiteral("local_cafe"), 0xe541},
      {QStringLiteral("checkroom"), 0xf19e},
      {QStringLiteral("category"), 0xe574},
      {QStringLiteral("lock"), 0xe897},
      {QStringLiteral("lock_outline"), 0xe899},
      {QStringLiteral("visibility"), 0xe8f4},
      {QStringLiteral("visibility_off"), 0xe8f5},
      {QStringLiteral("add_business"), 0xe729},
      {QStringLiteral("chat"), 0xe0b7},
      {QStringLiteral("chat_bubble_outline"), 0xe0cb},
      {QStringLiteral("error"), 0xe000},
      {QStringLiteral("error_outline"), 0xe001},
      {QStringLiteral("warning"), 0xe002},
      {QStringLiteral("warning_amber"), 0xf083},
      {QStringLiteral("today"), 0xe8df},
      {QStringLiteral("calendar_today"), 0xe935},
      {QStringLiteral("calendar_month"), 0xebcc},
      {QStringLiteral("bolt"), 0xea0b},
      {QStringLiteral("timeline"), 0xe922},
      {QStringLiteral("list"), 0xe896},
      {QStringLiteral("grid_view"), 0xe9b0},
      {QStringLiteral("play_arrow"), 0xe037},
      {QStringLiteral("view_timeline"), 0xeb85},
      {QStringLiteral("event"), 0xe878},
      {QStringLiteral("event_available"), 0xe614},
      {QStringLiteral("event_note"), 0xe616},
      {QStringLiteral("bar_chart"), 0xe26b},
      {QStringLiteral("emoji_events"), 0xea23},
      {QStringLiteral("sports_tennis"), 0xea32},
      {QStringLiteral("school"), 0xe80c},
      {QStringLiteral("store"), 0xe8d1},
      {QStringLiteral("people"), 0xe7fb},
      {QStringLiteral("people_outline"), 0xe7fc},
      {QStringLiteral("groups"), 0xf233},
      {QStringLiteral("person"), 0xe7fd},
      {QStringLiteral("person_outline"), 0xe7ff},
      {QStringLiteral("leaderboard"), 0xf20c},
      {QStringLiteral("settings"), 0xe8b8},
      {QStringLiteral("bug_report"), 0xe868},
      {QStringLiteral("logout"), 0xe9ba},
      {QStringLiteral("more_horiz"), 0xe5d3},
      {QStringLiteral("more_vert"), 0xe5d4},
      {QStringLiteral("mail"), 0xe158},
      {QStringLiteral("mail_outline"), 0xe0e1},
      {QStringLiteral("email"), 0xe0be},
      {QStringLiteral("verified"), 0xef76},
      {QStringLiteral("menu"), 0xe5d2},
      {QStringLiteral("close"), 0xe5cd},
      {QStringLiteral("search"), 0xe8b6},
      {QStringLiteral("refresh"), 0xe5d5},
      {QStringLiteral("check"), 0xe5ca},
      {QStringLiteral("check_circle"), 0xe86c},
      {QStringLiteral("arrow_back"), 0xe5c4},
      {QStringLiteral("arrow_forward"), 0xe5c8},
      {QStringLiteral("chevron_left"), 0xe5cb},
      {QStringLiteral("chevron_right"), 0xe5cc},
      {QStringLiteral("expand_more"), 0xe5cf},
      {QStringLiteral("expand_less"), 0xe5ce},
      {QStringLiteral("location_city"), 0xe7f1},
      {QStringLiteral("place"), 0xe55f},
      {QStringLiteral("info"), 0xe88e},
      {QStringLiteral("info_outline"), 0xe88f},
      {QStringLiteral("help_outline"), 0xe8fd},
      {QStringLiteral("add"), 0xe145},
      {QStringLiteral("remove"), 0xe15b},
      {QStringLiteral("delete"), 0xe872},
      {QStringLiteral("delete_outline"), 0xe92e},
      {QStringLiteral("edit"), 0xe3c9},
      {QStringLiteral("schedule"), 0xe8b5},
      {QStringLiteral("access_time"), 0xe192},
      {QStringLiteral("attach_money"), 0xe227},
      {QStringLiteral("payments"), 0xef63},
      {QStringLiteral("print"), 0xe8ad},
      {QStringLiteral("share"), 0xe80d},
      {QStringLiteral("content_copy"), 0xe14d},
      {QStringLiteral("inbox"), 0xe156},
      {QStringLiteral("notifications"), 0xe7f4},
      {QStringLiteral("notifications_active"), 0xe7f7},
      {QStringLiteral("repeat"), 0xe040},
      {QStringLiteral("price_change"), 0xf04a},
      {QStringLiteral("account_balance_wallet"), 0xe850},
      {QStringLiteral("inventory"), 0xe179},
      {QStringLiteral("swap_horiz"), 0xe8d4},
      {QStringLiteral("receipt_long"), 0xef6e},
      {QStringLiteral("receipt"), 0xe8b0},
      {QStringLiteral("undo"), 0xe166},
      {QStringLiteral("auto_fix_high"), 0xe663},
      {QStringLiteral("rule"), 0xf1c2},
      {QStringLiteral("cleaning_services"), 0xf0ff},
      {QStringLiteral("bedtime"), 0xef44},
      {QStringLiteral("hourglass_empty"), 0xe88b},
      {QStringLiteral("account_balance"), 0xe84f},
      {QStringLiteral("shopping_cart"), 0xe8cc},
      {QStringLiteral("qr_code"), 0xef6b},
      {QStringLiteral("replay"), 0xe042},
      {QStringLiteral("timer_off"), 0xe426},
      {QStringLiteral("add_box"), 0xe146},
      {QStringLiteral("tune"), 0xe429},
      {QStringLiteral("swap_vert"), 0xe8d5},
      {QStringLiteral("shopping_bag"), 0xf1cc},
      {QStringLiteral("filter_alt_off"), 0xeb32},
      {QStringLiteral("upload_file"), 0xe9fc},
      {QStringLiteral("no_photography"), 0xf1a8},
      {QStringLiteral("flash_on"), 0xe3e7},
      {QStringLiteral("history"), 0xe889},
      {QStringLiteral("add_a_photo"), 0xe439},
      {QStringLiteral("image"), 0xe3f4},
      {QStringLiteral("image_not_supported"), 0xf116},
      {QStringLiteral("show_chart"), 0xe6e1},
      {QStringLiteral("donut_large"), 0xe917},
      {QStringLiteral("help"), 0xe887},
      {QStringLiteral("lightbulb_outline"), 0xe90f},
      {QStringLiteral("roofing"), 0xf201},
      {QStringLiteral("wb_sunny"), 0xe430},
      {QStringLiteral("vpn_key"), 0xe0da},
      {QStringLiteral("shield"), 0xe9e0},
      {QStringLiteral("alternate_email"), 0xe0e6},
      {QStringLiteral("public"), 0xe80b},
      {QStringLiteral("phone"), 0xe0cd},
      {QStringLiteral("workspaces"), 0xe1a0},
      {QStringLiteral("shuffle"), 0xe043},
      {QStringLiteral("stars"), 0xe8d0},
      {QStringLiteral("timer"), 0xe425},
      {QStringLiteral("flag"), 0xe153},
      {QStringLiteral("apartment"), 0xea40},
      {QStringLiteral("block"), 0xe14b},
      {QStringLiteral("celebration"), 0xea65},
      {QStringLiteral("smart_toy"), 0xf06c},
      {QStringLiteral("tune"), 0xe429},
      {QStringLiteral("delete_forever"), 0xe92b},
      {QStringLiteral("file_download"), 0xe2c4},
      {QStringLiteral("lock_clock"), 0xef57},
      {QStringLiteral("wifi_off"), 0xe648},
      {QStringLiteral("point_of_sale"), 0xf17e},
      {QStringLiteral("cancel"), 0xe5c9},
      {QStringLiteral("remove_circle_outline"), 0xe15d},
      {QStringLiteral("person_add"), 0xe7fe},
      {QStringLiteral("card_membership"), 0xe8f7},
      // A tournament's TV board and its announcements.
      {QStringLiteral("tv"), 0xe333},
      {QStringLiteral("palette"), 0xe40a},
      {QStringLiteral("slideshow"), 0xe41b},
      {QStringLiteral("campaign"), 0xef49},
      {QStringLiteral("send"), 0xe163},
  };
  return table;
}

// Debian ships the full name list beside the font as a Sass map; read it once when present so
// that names outside the built-in table work too.
QHash<QString, char32_t> loadSystemCodepoints() {
  QHash<QString, char32_t> table;
  QFile file(
      QStringLiteral("/usr/share/fonts-material-design-icons-iconfont/scss/_variables.scss"));
  // Without the file the table stays empty, and names outside the built-in one simply resolve to
  // 0.
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
    return table;
  }
  // Matches entries such as "lock": e897, capturing the quoted name and its four or five
  // hexadecimal digits. Only lower-case letters are accepted in both, and anything else in the
  // file is passed over.
  static const QRegularExpression entry(QStringLiteral("\"([a-z0-9_]+)\":\\s*([0-9a-f]{4,5})"));
  const QString text = QString::fromUtf8(file.readAll());
  auto it = entry.globalMatch(text);
  while (it.hasNext()) {
    const auto match = it.next();
    bool ok = false;
    // Base 16 is given explicitly because the captured digits carry no 0x prefix: "e897" becomes
    // 0xe897.
    const uint code = match.captured(2).toUInt(&ok, 16);
    if (ok) {
      // A name listed twice keeps its last codepoint, since insert replaces the earlier value.
      table.insert(match.captured(1), char32_t(code));
    }
  }
  return table;
}

const QHash<QString, char32_t> &systemCodepoints() {
  // The file is read on the first call, which comes only when a name is missing from the built-in
  // table. The result is kept even when empty, so a file that appears later is not noticed until
  // the program restarts.
  static const QHash<QString, char32_t> table = loadSystemCodepoints();
  return table;
}

// Draws the glyph at whatever size and state the icon is asked for, so that icons stay sharp
// on high-density screens and grey out when their button is disabled.
class GlyphIconEngine : public QIconEngine {
public:
  GlyphIconEngine(QString text, QColor color) : text_(std::move(text)), color_(color) {}

  // Every rendering ends up here, whether the icon is painted directly or through a pixmap. The
  // on/off state is ignored, and of the modes only Disabled changes the look.
  void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override {
    // The painter belongs to the caller, so its font, pen and hints are saved here and put back at
    // the end.
    painter->save();
    painter->setRenderHint(QPainter::TextAntialiasing);
    // The shorter side sets the glyph's size so that it fits both ways: a 24 by 16 rectangle gets
    // a 16 pixel glyph, centred.
    painter->setFont(materialIconFont(qMin(rect.width(), rect.height())));
    QColor c = color_;
    if (mode == QIcon::Disabled) {
      c = theme::color(theme::colors::hint);
    }
    painter->setPen(c);
    painter->drawText(rect, Qt::AlignCenter, text_);
    painter->restore();
  }

  // A request without a scale is the scaled one at 1.0, which keeps the drawing in one place.
  QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override {
    return scaledPixmap(size, mode, state, 1.0);
  }

  // Here `size` is in logical pixels and the pixmap holds `scale` times as many: 24 by 24 at 2.0
  // makes 48 by 48 real pixels.
  QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state,
                       qreal scale) override {
    QPixmap pm(size * scale);
    // A new pixmap's contents are undefined, so it must be cleared before a glyph is drawn that
    // covers only part of it.
    pm.fill(Qt::transparent);
    // Set before the painter opens, so that it works in logical coordinates. The 24 by 24
    // rectangle below then fills all 48 by 48 pixels, and the glyph is drawn at full resolution
    // instead of being enlarged.
    pm.setDevicePixelRatio(scale);
    QPainter p(&pm);
    paint(&p, QRect(QPoint(0, 0), size), mode, state);
    return pm;
  }

  // QIcon asks for a copy when it detaches from a shared icon; the caller owns the new engine.
  QIconEngine *clone() const override { return new GlyphIconEngine(text_, color_); }

private:
  QString text_;
  QColor color_;
};

} // namespace

// Needs the QGuiApplication to exist, as Qt's font database does.
void loadMaterialIconFont() {
  static bool loaded = false;
  if (loaded) {
    return;
  }
  // Set before the attempt, so a failed load is not tried again on each later request for the
  // font.
  loaded = true;
  if (QFontDatabase::families().contains(QLatin1String(theme::iconFontFamily))) {
    return;
  }
  // The system's copy is tried before the one in the application's resources. addApplicationFont
  // returns -1 for a file it cannot load, in which case the loop moves on to the next path. When
  // neither works nothing is reported, and Qt substitutes another font for the missing family.
  for (const char *path :
       {"/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf",
        ":/assets/fonts/MaterialIcons-Regular.ttf"}) {
    if (QFile::exists(QLatin1String(path)) &&
        QFontDatabase::addApplicationFont(QLatin1String(path)) >= 0) {
      return;
    }
  }
}

// The built-in table wins when both know a name, so "lock" gives 0xe897 whatever the system file
// says and without reading it.
char32_t materialIconCodepoint(const QString &name) {
  if (auto it = builtInCodepoints().constFind(name); it != builtInCodepoints().cend()) {
    return *it;
  }
  return systemCodepoints().value(name, 0);
}

QString materialIconText(const QString &name) {
  const char32_t code = materialIconCodepoint(name);
  if (code == 0) {
    return QString();
  }
  // Converting from UCS-4 also copes with five-digit codepoints from the system file: those above
  // 0xffff take two QChars, so the text's length is not always 1.
  return QString::fromUcs4(&code, 1);
}

QFont materialIconFont(int pixelSize) {
  loadMaterialIconFont();
  QFont font(QLatin1String(theme::iconFontFamily));
  // Qt refuses a pixel size of zero or less, which an empty rectangle would give, so the size is
  // at least 1.
  font.setPixelSize(qMax(1, pixelSize));
  // Stops Qt from taking a glyph this font lacks from some other font, which would show an
  // unrelated symbol.
  font.setStyleStrategy(QFont::NoFontMerging);
  return font;
}

QIcon materialIcon(const QString &name, const QColor &color) {
  const QString text = materialIconText(name);
  // An unknown name gives a null icon, which callers can detect with isNull().
  if (text.isEmpty()) {
    return QIcon();
  }
  // The default argument is an invalid QColor, which is how a caller that named no colour is
  // recognised.
  const QColor c = color.isValid() ? color : theme::color(theme::colors::onSurface);
  // The QIcon takes ownership of the engine and deletes it with its last copy.
  return QIcon(new GlyphIconEngine(text, c));
}
