// The catalogue's rules without a window: sections and their order, the stock banner, the
// tiles' lines, the stock history's rows and the shop's QR link and code.
#include "core/config/public_links.h"
#include "core/format/money_format.h"
#include "screens/common/qr_code_image.h"
#include "screens/shop/shop_sections.h"
#include "screens/shop/shop_style.h"
#include "screens/shop/shop_texts.h"
#include "screens/shop/stock_movement_text.h"
#include "support/test_waits.h"

#include <QUrl>
#include <QUrlQuery>

// Results read as UTF-8 text, as the library's next versions give them.
#define ZX_USE_UTF8
#include <ReadBarcode.h>

Q_DECLARE_METATYPE(ProductOut)

namespace {

// The id doubles as the name, so a list of ids is enough to tell which products ended up where.
ProductOut product(const QString &id, std::optional<QString> categoryId = std::nullopt) {
  return ProductOut{.id = id, .categoryId = std::move(categoryId), .name = id};
}

// An empty stock means the product is not tracked, and an empty threshold means it has no
// low-stock limit. Both are plain optionals, so 0 stays distinct from "not set".
ProductOut stocked(std::optional<int> stock, std::optional<int> threshold, bool active = true) {
  ProductOut made = product(QStringLiteral("p"));
  made.stockQty = stock;
  made.lowStockThreshold = threshold;
  made.active = active;
  return made;
}

// The kind is the same for all, since sections are ordered by sortOrder and name.
ProductCategoryOut category(const QString &id, const QString &name, int sortOrder) {
  return ProductCategoryOut{
      .id = id, .name = name, .kind = QStringLiteral("bebida"), .sortOrder = sortOrder};
}

// A section without a category has no title of its own; the text "Sin categoría" that the tests
// compare with is put in here.
QStringList titlesOf(const QList<ShopSection> &sections) {
  QStringList titles;
  for (const ShopSection &section : sections) {
    titles << (section.category ? section.category->name : QStringLiteral("Sin categoría"));
  }
  return titles;
}

QStringList idsOf(const QList<ProductOut> &products) {
  QStringList ids;
  for (const ProductOut &item : products) {
    ids << item.id;
  }
  return ids;
}

} // namespace

// Each test hands plain values to the shop's helper functions and compares what they return. No
// service is started, so nothing has to be waited for, and the tests share no state.
class TestShopCatalogue : public QObject {
  Q_OBJECT

private slots:
  void sectionsSortByOrderThenLowerCasedNameAndEndWithTheUncategorised() {
    // Three categories have order 0, so their names decide: "agua" sorts before "bebidas" although
    // c1 is listed first. "Café" has order 1 and follows them.
    const QList<ProductCategoryOut> categories{
        category(QStringLiteral("c1"), "bebidas", 0), category(QStringLiteral("c2"), "Agua", 0),
        category(QStringLiteral("c3"), "Café", 1), category(QStringLiteral("c4"), "Vacía", 0)};
    // The products are mixed on purpose: b1 and b2 are first and last, which shows that a section
    // keeps the order of the list. The category "gone" of g1 is not among the four above.
    const QList<ProductOut> products{
        product("b1", QStringLiteral("c1")),   product("n1"),
        product("k1", QStringLiteral("c3")),   product("a1", QStringLiteral("c2")),
        product("g1", QStringLiteral("gone")), product("b2", QStringLiteral("c1"))};
    const QList<ShopSection> sections = buildShopSections(products, categories);
    // A category without products has no section.
    QCOMPARE(titlesOf(sections), (QStringList{"Agua", "bebidas", "Café", "Sin categoría"}));
    QCOMPARE(idsOf(sections.at(1).products), (QStringList{"b1", "b2"}));
    // A product of a category the panel does not know shows with those without one, in the
    // list's order, rather than vanishing while the banner counts it.
    QCOMPARE(idsOf(sections.at(3).products), (QStringList{"n1", "g1"}));
  }

  void withoutCategoriesEveryProductIsUncategorised() {
    const QList<ProductOut> products{product("a", QStringLiteral("c1")), product("b")};
    const QList<ShopSection> sections = buildShopSections(products, {});
    QCOMPARE(sections.size(), 1);
    QVERIFY(!sections.first().category);
    QCOMPARE(idsOf(sections.first().products), (QStringList{"a", "b"}));
  }

  void theFilterKeepsOneCategory() {
    const QList<ProductOut> products{product("a", QStringLiteral("c1")), product("b"),
                                     product("c", QStringLiteral("c2"))};
    // No category chosen means no filter, so products without a category are kept too.
    QCOMPARE(idsOf(productsOfCategory(products, std::nullopt)), (QStringList{"a", "b", "c"}));
    QCOMPARE(idsOf(productsOfCategory(products, QStringLiteral("c2"))), QStringList{"c"});
    // A filter on an id that no product has gives an empty list and does not fall back to the full
    // one.
    QVERIFY(productsOfCategory(products, QStringLiteral("deleted")).isEmpty());
  }

  void theBannerCountsActiveProductsOutAndLow_data() {
    QTest::addColumn<QList<ProductOut>>("products");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("out");
    // Zero units count as out and not also as low, although 0 is under the threshold of 5. That is
    // why the first row says 1 and 3, not 1 and 4.
    const ProductOut out = stocked(0, 5);
    // Stock equal to its threshold is already low.
    const ProductOut low = stocked(3, 3);
    QTest::newRow("one out, three low")
        << QList<ProductOut>{out, low, low, low}
        << QStringLiteral("1 producto agotado · 3 con stock bajo. Reponé stock para no perder "
                          "ventas.")
        << 1;
    // The third product has 4 units against a threshold of 3, one too many to count. With nothing
    // sold out, the text leaves out its first half.
    QTest::newRow("two low") << QList<ProductOut>{low, low, stocked(4, 3)}
                             << QStringLiteral("2 con stock bajo. Reponé stock para no perder "
                                               "ventas.")
                             << 0;
    // Negative stock is sold out as well, and it needs no threshold: -2 without one joins the 0 to
    // make two.
    QTest::newRow("two out, one low")
        << QList<ProductOut>{out, stocked(-2, std::nullopt), stocked(1, 1)}
        << QStringLiteral("2 productos agotados · 1 con stock bajo. Reponé stock para no perder "
                          "ventas.")
        << 2;
    // Inactive products, untracked stock, a threshold of 0 and a threshold without tracking
    // never warn.
    QTest::newRow("nothing to warn")
        << QList<ProductOut>{stocked(0, 5, false), stocked(1, 0), stocked(std::nullopt, 4)}
        << QString() << 0;
  }
  void theBannerCountsActiveProductsOutAndLow() {
    QFETCH(QList<ProductOut>, products);
    QFETCH(QString, text);
    QFETCH(int, out);
    // The number sold out is compared directly, while the number running low is checked through
    // the banner's text.
    const StockCounts counts = countStock(products);
    QCOMPARE(counts.out, out);
    QCOMPARE(lowStockBannerText(counts), text);
  }

  void aTileSaysItsStockCostOfferAndFlags_data() {
    QTest::addColumn<ProductOut>("item");
    QTest::addColumn<QString>("subtitle");
    QTest::addColumn<QString>("badge");
    // The badge ignores whether the product is active: 3 units against a threshold of 5 still read
    // "Stock bajo" here, while the banner's count skips inactive products. The offer shows because
    // the compared price of 120000 is above the price of 90000.
    ProductOut everything = stocked(3, 5, false);
    everything.priceCents = 90000;
    everything.costCents = 45000;
    everything.compareAtPriceCents = 120000;
    everything.isFeatured = true;
    QTest::newRow("every part") << everything
                                << QStringLiteral("Stock: 3 · Costo ") + formatMoneyCents(45000) +
                                       QStringLiteral(" · Oferta · Destacado · Inactivo")
                                << QStringLiteral("Stock bajo");
    // A compared price must be higher than the price to make an offer; equal ones do not. The
    // threshold of 2 gives no badge either, as there is no tracked stock to hold against it.
    ProductOut samePrice = stocked(std::nullopt, 2);
    samePrice.priceCents = 1000;
    samePrice.compareAtPriceCents = 1000;
    QTest::newRow("untracked, no offer at the same price")
        << samePrice << QStringLiteral("Stock ilimitado") << QString();
    // The subtitle shows the negative number as it is, and the badge appears without a threshold.
    QTest::newRow("sold out") << stocked(-1, std::nullopt) << QStringLiteral("Stock: -1")
                              << QStringLiteral("Agotado");
  }
  void aTileSaysItsStockCostOfferAndFlags() {
    QFETCH(ProductOut, item);
    QFETCH(QString, subtitle);
    QFETCH(QString, badge);
    QCOMPARE(shopTileSubtitle(item), subtitle);
    const std::optional<StockBadge> shown = stockBadgeOf(item);
    // A missing badge is compared as an empty string, which is how the table writes "no badge".
    QCOMPARE(shown ? shown->text : QString(), badge);
    if (shown) {
      QCOMPARE(shown->color,
               badge == QStringLiteral("Agotado") ? shop_style::outOfStock : shop_style::lowStock);
    }
  }

  void aMovementRowSaysWhatHappened_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<std::optional<int>>("delta");
    QTest::addColumn<std::optional<int>>("after");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("detail");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QRgb>("color");
    // The optionals are spelled out because QTest checks the type of every value against its
    // column, and a bare 5 would be an int. A positive change gets a plus sign and the colour for
    // units coming in.
    QTest::newRow("restock") << "restock" << std::optional<int>(5) << std::optional<int>(12)
                             << "Reposición"
                             << "add_box"
                             << "03/03 09:05 · quedaron 12"
                             << "+5" << shop_style::unitsIn;
    // Without a stock after the movement, the detail ends at the time and has no "quedaron" part.
    QTest::newRow("sale") << "sale" << std::optional<int>(-3) << std::optional<int>() << "Venta"
                          << "shopping_cart"
                          << "03/03 09:05"
                          << "-3" << shop_style::outOfStock;
    // A change of zero carries no sign and takes the same colour as a loss, so unitsIn is for
    // changes above zero.
    QTest::newRow("no change") << "adjustment" << std::optional<int>(0) << std::optional<int>(7)
                               << "Ajuste manual"
                               << "tune"
                               << "03/03 09:05 · quedaron 7"
                               << "0" << shop_style::outOfStock;
    // A kind that the panel does not know is shown under its own wire text with a general icon, so
    // the row is still drawn. A missing change reads as a dash, distinct from the "0" above.
    QTest::newRow("unknown kind, no delta")
        << "transfer" << std::optional<int>() << std::optional<int>() << "transfer"
        << "swap_vert"
        << "03/03 09:05"
        << "—" << theme::colors::hint;
  }
  void aMovementRowSaysWhatHappened() {
    QFETCH(QString, kind);
    QFETCH(std::optional<int>, delta);
    QFETCH(std::optional<int>, after);
    QFETCH(QString, label);
    QFETCH(QString, icon);
    QFETCH(QString, detail);
    QFETCH(QString, change);
    QFETCH(QRgb, color);
    // 09:05 in Buenos Aires, where the tests run, is 12:05 UTC.
    const StockMovementOut movement{.id = QStringLiteral("m"),
                                    .kind = kind,
                                    .qtyDelta = delta,
                                    .stockAfter = after,
                                    .createdAt =
                                        QDateTime(QDate(2026, 3, 3), QTime(12, 5), Qt::UTC)};
    const StockMovementText text = stockMovementText(movement);
    QCOMPARE(text.label, label);
    QCOMPARE(text.icon, icon);
    QCOMPARE(text.detail, detail);
    QCOMPARE(text.change, change);
    QCOMPARE(text.changeColor, color);
  }

  void theShopLinkCarriesTheClubIdEncoded_data() {
    QTest::addColumn<QString>("clubId");
    QTest::addColumn<QString>("tail");
    QTest::newRow("plain") << "club-demo"
                           << "/tienda?clubId=club-demo";
    // An id cannot add to the query nor end it early.
    QTest::newRow("query characters") << "a&b=c#d e"
                                      << "/tienda?clubId=a%26b%3Dc%23d+e";
  }
  void theShopLinkCarriesTheClubIdEncoded() {
    QFETCH(QString, clubId);
    QFETCH(QString, tail);
    const QString link = storeDeepLink(clubId);
    // Comparing the end leaves the host free, and the message prints the whole link when the check
    // fails.
    QVERIFY2(link.endsWith(tail), qPrintable(link));
    const QUrl url(link);
    QCOMPARE(url.path(), QStringLiteral("/tienda"));
    // QUrlQuery decodes percent codes but leaves a plus as it is, so the plus that stands for a
    // space is turned back by hand. This works because the ids in the table hold no plus of their
    // own.
    const QString read = QUrlQuery(url)
                             .queryItemValue(QStringLiteral("clubId"), QUrl::FullyDecoded)
                             .replace(QLatin1Char('+'), QLatin1Char(' '));
    QCOMPARE(read, clubId);
  }

  void theQrCodeReadsBackAsTheLink() {
    const QString link = storeDeepLink(QStringLiteral("club-demo"));
    // Grayscale8 stores one byte per pixel, the layout that ImageFormat::Lum tells the reader to
    // expect below.
    const QImage image =
        qrCodeImage(link, QrCodeLook{.side = shop_style::qrSide, .margin = shop_style::qrMargin})
            .convertToFormat(QImage::Format_Grayscale8);
    QVERIFY(!image.isNull());
    // The image may come out smaller than the side asked for, but never larger.
    QVERIFY(image.width() <= shop_style::qrSide);
    // The view points into the image's own bytes without copying them, so the image has to outlive
    // it. QImage pads its rows to four bytes, a width of 201 taking 204, so the row length is
    // passed too and not left to follow from the width.
    const ZXing::ImageView view(image.constBits(), image.width(), image.height(),
                                ZXing::ImageFormat::Lum, int(image.bytesPerLine()));
    // The search is limited to QR codes, so a match in another format cannot pass for the link.
    const ZXing::Result result =
        ZXing::ReadBarcode(view, ZXing::DecodeHints().setFormats(ZXing::BarcodeFormat::QRCode));
    QVERIFY(result.isValid());
    QCOMPARE(QString::fromStdString(result.text()), link);
  }
};

QTEST_MAIN(TestShopCatalogue)
#include "test_shop_catalogue.moc"
