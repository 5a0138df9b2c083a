#include "core/state/state.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_tokens.h"
#include "screens/auth/club_register_screen.h"
#include "support/test_waits.h"
#include "widgets/app_bar.h"
#include "widgets/async_content.h"
#include "widgets/banner.h"
#include "widgets/bottom_navigation_bar.h"
#include "widgets/brand_mark.h"
#include "widgets/card_frame.h"
#include "widgets/chip.h"
#include "widgets/circular_progress.h"
#include "widgets/collapsible_section.h"
#include "widgets/court_scope_field.h"
#include "widgets/empty_state_card.h"
#include "widgets/floating_action_button.h"
#include "widgets/icon_label.h"
#include "widgets/material_button.h"
#include "widgets/money_field.h"
#include "widgets/multi_line_field.h"
#include "widgets/page_header.h"
#include "widgets/section_card.h"
#include "widgets/section_title.h"
#include "widgets/segmented_button.h"
#include "widgets/side_navigation.h"
#include "widgets/stepper.h"
#include "widgets/switch_tile.h"
#include "widgets/text_field.h"
#include "widgets/time_row.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <functional>
#include <memory>

namespace {

// Where the pictures go: build/…/tests/widgets/gallery/, beside the test.
QString galleryDir() {
  const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/gallery");
  QDir().mkpath(dir);
  return dir;
}

// How many pixels differ from the page background: a picture of nothing has none.
int drawnPixels(const QImage &image) {
  const QColor page = theme::color(theme::colors::pageBackground);
  int drawn = 0;
  for (int y = 0; y < image.height(); y += 2) {
    for (int x = 0; x < image.width(); x += 2) {
      if (image.pixelColor(x, y) != page) {
        ++drawn;
      }
    }
  }
  return drawn;
}

// Shows `content` on a page of the given size and writes what it looks like to name.png.
QString shoot(const QString &name, QWidget *content, QSize size = QSize(480, 240)) {
  QWidget page;
  page.setObjectName(QStringLiteral("galleryPage"));
  page.setAutoFillBackground(true);
  auto *column = new QVBoxLayout(&page);
  column->setContentsMargins(theme::spacing::lg, theme::spacing::lg, theme::spacing::lg,
                             theme::spacing::lg);
  column->addWidget(content);
  page.resize(size);
  page.show();
  if (!QTest::qWaitForWindowExposed(&page)) {
    return QStringLiteral("not exposed");
  }
  QCoreApplication::processEvents();
  const QImage image = page.grab().toImage();
  const QString path = galleryDir() + QLatin1Char('/') + name + QStringLiteral(".png");
  if (!image.save(path)) {
    return QStringLiteral("not written: ") + path;
  }
  if (drawnPixels(image) < 20) {
    return QStringLiteral("blank: ") + path;
  }
  return QString();
}

QWidget *column(std::initializer_list<QWidget *> children) {
  auto *holder = new QWidget();
  auto *layout = new QVBoxLayout(holder);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(theme::spacing::md);
  for (QWidget *child : children) {
    layout->addWidget(child);
  }
  layout->addStretch(1);
  return holder;
}

AsyncValue<int> refreshing() {
  return AsyncValue<int>::loading().withPrevious(AsyncValue<int>::data(3));
}
AsyncValue<int> failed() {
  return AsyncValue<int>::failure(
      std::make_exception_ptr(std::runtime_error("Sin conexión. Revisá tu internet.")));
}

// AsyncContent over a card that says how many courts there are.
QWidget *asyncContent(const AsyncValue<int> &value) {
  auto *label = new QLabel();
  auto *content = new AsyncContent(
      label, AsyncContentEmpty{QStringLiteral("sports_tennis"), QStringLiteral("Sin canchas"),
                               QStringLiteral("Cargá la primera cancha para empezar.")});
  content->render(
      value, [label](int courts) { label->setText(QStringLiteral("%1 canchas").arg(courts)); },
      [](int courts) { return courts == 0; });
  return content;
}

using Build = std::function<QWidget *()>;

} // namespace

Q_DECLARE_METATYPE(Build)

class TestKitGallery : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { applyAppTheme(*qApp); }

  void rendersEveryComponent_data() {
    QTest::addColumn<Build>("build");
    QTest::addColumn<QSize>("size");
    const QSize wide(720, 200);
    QTest::newRow("app_bar") << Build([] {
      auto *bar = new AppBar(QStringLiteral("Canchas"));
      bar->setLeading(QStringLiteral("arrow_back"), QStringLiteral("Volver"),
                      QStringLiteral("backButton"), {});
      bar->addAction(QStringLiteral("refresh"), QStringLiteral("Actualizar"),
                     QStringLiteral("refreshButton"), {});
      return column({bar});
    }) << wide;
    QTest::newRow("floating_action_button") << Build([] {
      auto *page = new QWidget();
      page->setMinimumSize(300, 160);
      new FloatingActionButton(QStringLiteral("add"), QStringLiteral("Nueva cancha"), page);
      return page;
    }) << QSize(340, 200);
    QTest::newRow("banners") << Build([] {
      return column(
          {new Banner(Banner::Content{Banner::Tone::success, QStringLiteral("mail"),
                                      QStringLiteral("Verificá tu email"),
                                      QStringLiteral("Te enviamos un link a tu casilla."),
                                      QStringLiteral("Reenviar"), QStringLiteral("a")}),
           new Banner(Banner::Content{Banner::Tone::warning, QStringLiteral("verified"),
                                      QStringLiteral("Pendiente de aprobación"),
                                      QStringLiteral("Mientras tanto podés ir cargando "
                                                     "todo."),
                                      QStringLiteral("Escribinos"), QStringLiteral("b")})});
    }) << wide;
    QTest::newRow("multi_line_field") << Build([] {
      auto *field = new MultiLineField(QStringLiteral("Describí el problema…"),
                                       MultiLineFieldMetrics{4, 8, 4000});
      auto *filled = new MultiLineField(QStringLiteral("Describí el problema…"),
                                        MultiLineFieldMetrics{4, 8, 4000});
      filled->edit()->setPlainText(QStringLiteral("Línea 1\nLínea 2\nLínea 3\nLínea 4\nLínea "
                                                  "5\nLínea 6\nLínea 7\nLínea 8\nLínea 9"));
      return column({field, filled});
    }) << QSize(480, 520);
    QTest::newRow("async_loading")
        << Build([] { return asyncContent(AsyncValue<int>::loading()); }) << QSize(480, 320);
    QTest::newRow("async_data") << Build([] { return asyncContent(AsyncValue<int>::data(3)); })
                                << QSize(480, 320);
    QTest::newRow("async_empty") << Build([] { return asyncContent(AsyncValue<int>::data(0)); })
                                 << QSize(480, 320);
    QTest::newRow("async_error") << Build([] { return asyncContent(failed()); }) << QSize(480, 360);
    QTest::newRow("async_refreshing")
        << Build([] { return asyncContent(refreshing()); }) << QSize(480, 320);
    QTest::newRow("async_error_over_data")
        << Build([] { return asyncContent(failed().withPrevious(AsyncValue<int>::data(3))); })
        << QSize(480, 320);
    QTest::newRow("buttons") << Build([] {
      auto *busy = filledButton(QStringLiteral("Guardando"), QStringLiteral("busyButton"));
      busy->setBusy(true);
      return column({filledButton(QStringLiteral("Guardar"), QStringLiteral("a")),
                     outlinedButton(QStringLiteral("Cancelar"), QStringLiteral("b")),
                     textButton(QStringLiteral("Ver más"), QStringLiteral("c")),
                     new MaterialButton(MaterialButton::Kind::danger, QStringLiteral("Eliminar")),
                     new MaterialButton(MaterialButton::Kind::tonal, QStringLiteral("Filtrar")),
                     busy});
    }) << QSize(480, 480);
    QTest::newRow("fields") << Build([] {
      auto *name = new TextField(QStringLiteral("Nombre del club"));
      name->setLeadingIcon(QStringLiteral("sports_tennis"));
      auto *password = new TextField(QStringLiteral("Contraseña"));
      password->setPasswordToggle();
      password->setErrorText(QStringLiteral("La contraseña debe tener al menos 8 caracteres."));
      auto *money = new MoneyField(QStringLiteral("Precio"));
      money->setCents(1500000);
      return column({name, password, money});
    }) << QSize(480, 320);
    QTest::newRow("selection") << Build([] {
      auto *chip = new Chip(QStringLiteral("Bebidas"));
      auto *filter = new Chip(QStringLiteral("Con stock"), Chip::Kind::filter);
      return column({chip, filter,
                     new SegmentedButton(
                         {QStringLiteral("Día"), QStringLiteral("Semana"), QStringLiteral("Mes")}),
                     new SwitchTile(QStringLiteral("Imprimir al cobrar"),
                                    QStringLiteral("Un ticket por cada cobro")),
                     new Stepper(1, 5, 2, QStringLiteral("Copias"))});
    }) << QSize(480, 360);
    QTest::newRow("time_and_scope") << Build([] {
      const auto timeRow = [](const QString &title, const QString &name, TimeRow::Look look,
                              const QTime &time) {
        auto *row = new TimeRow(TimeRow::Spec{.title = title,
                                              .objectName = name,
                                              .look = look,
                                              .onEdited = {},
                                              .canPick = {},
                                              .picking = nullptr,
                                              .onPickFailed = {}});
        row->setTime(time);
        return row;
      };
      auto *scope = new CourtScopeField(theme::spacing::md);
      CourtOut court;
      court.id = QStringLiteral("c-1");
      court.name = QStringLiteral("Cancha 1");
      scope->setCourts({court});
      scope->allCourtsSwitch()->setChecked(false);
      scope->setCourts({court});
      return column(
          {timeRow(QStringLiteral("Primer turno"), QStringLiteral("a"), TimeRow::Look::row,
                   QTime(8, 0)),
           timeRow(QStringLiteral("Hasta"), QStringLiteral("b"), TimeRow::Look::tile, QTime(0, 0)),
           timeRow(QString(), QStringLiteral("c"), TimeRow::Look::chip, QTime(23, 30)), scope});
    }) << QSize(480, 420);
    QTest::newRow("frame") << Build([] {
      auto *inner = new QLabel(QStringLiteral("Contenido de la sección"));
      return column(
          {new PageHeader(QStringLiteral("Canchas"), QStringLiteral("3 canchas activas"),
                          {filledButton(QStringLiteral("Nueva cancha"), QStringLiteral("a"))}),
           new SectionTitle(QStringLiteral("sports_tennis"), QStringLiteral("Canchas")),
           new SectionCard(inner)});
    }) << QSize(720, 320);
    QTest::newRow("empty_state_card") << Build([] {
      return new EmptyStateCard(QStringLiteral("inbox"), QStringLiteral("Sin pedidos"),
                                QStringLiteral("Todavía no hay pedidos de la tienda."));
    }) << QSize(600, 360);
    QTest::newRow("marks") << Build([] {
      auto *ring = new CircularProgress();
      auto *value = new CircularProgress();
      value->setValue(0.6);
      return column(
          {new BrandMark(64, true), new BrandMark(30, false),
           new IconLabel(QStringLiteral("emoji_events"), 24, theme::color(theme::colors::primary)),
           ring, value});
    }) << QSize(240, 320);
    QTest::newRow("collapsible") << Build([] {
      auto *section = new CollapsibleSection(QStringLiteral("Horarios"),
                                             new QLabel(QStringLiteral("Lunes a viernes")), true);
      return column({section});
    }) << QSize(480, 200);
    QTest::newRow("navigation") << Build([] {
      auto *side = new SideNavigation(QStringLiteral("Club Los Pinos"));
      side->addEntry(QStringLiteral("today"), QStringLiteral("today"), QStringLiteral("Hoy"));
      side->addEntry(QStringLiteral("stats"), QStringLiteral("bar_chart"),
                     QStringLiteral("Estadísticas"));
      side->setHighlighted({QStringLiteral("today")});
      auto *bar = new BottomNavigationBar(
          {{QStringLiteral("Hoy"), QStringLiteral("calendar_today"), QStringLiteral("today")},
           {QStringLiteral("Más"), QStringLiteral("more_horiz"), QString()}});
      return column({side, bar});
    }) << QSize(480, 480);
  }
  void rendersEveryComponent() {
    QFETCH(Build, build);
    QFETCH(QSize, size);
    const QString failure = shoot(QString::fromLatin1(QTest::currentDataTag()), build(), size);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
  }

  void rendersEveryTextStyle() {
    auto *holder = new QWidget();
    auto *layout = new QVBoxLayout(holder);
    for (const theme::TextStyleSpec &style : theme::textStyles) {
      auto *label = new QLabel(QString::fromLatin1(style.name) + QStringLiteral(" · Canchas"));
      setTextStyle(label, style.style);
      layout->addWidget(label);
    }
    const QString failure = shoot(QStringLiteral("text_styles"), holder, QSize(480, 520));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
  }

  // The registration page as a person sees it, with its app bar.
  void rendersTheRegistrationPage() {
    ProviderContainer container;
    ProviderScope scope(container);
    auto *screen = new ClubRegisterScreen();
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(screen);
    window.resize(1280, 720);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    screen->flushRender();
    auto *bar = screen->findChild<AppBar *>();
    QVERIFY(bar);
    QTRY_VERIFY(bar->isVisible());
    QCOMPARE(bar->geometry().top(), 0);
    QCOMPARE(bar->width(), 1280);
    const QString path = galleryDir() + QStringLiteral("/club_register_1280x720.png");
    QVERIFY(window.grab().toImage().save(path));
  }
};

QTEST_MAIN(TestKitGallery)
#include "test_kit_gallery.moc"
