/*
 * Checks how a shop product gets its kind and how that kind is drawn, with data-driven Qt tests
 * that need no window. Free text goes through a keyword search whose groups have a fixed order, a
 * wire value has to match exactly, and both fall back to otros. productStyleForProduct joins the
 * two paths: the product's category is looked up first, and the name is searched when no category
 * is found. Each _data slot fills the table that the slot of the same name then reads row by row,
 * so column names and types must agree between the two.
 */
#include "core/theme/material_icons.h"
#include "support/test_waits.h"
#include "widgets/product_kind_style.h"

#include <QSet>

// Test columns and QFETCH carry values as metatypes, so these types are declared to Qt here, at
// global scope, where the macro has to stand.
Q_DECLARE_METATYPE(ProductKind)
Q_DECLARE_METATYPE(ProductOut)
Q_DECLARE_METATYPE(QList<ProductCategoryOut>)

namespace {

// Every product made here shares the id "p", because the rows vary the category and the name, not
// the id.
ProductOut product(const QString &name, std::optional<QString> categoryId = std::nullopt) {
  return ProductOut{.id = QStringLiteral("p"), .categoryId = std::move(categoryId), .name = name};
}

ProductCategoryOut category(const QString &id, const QString &kind) {
  return ProductCategoryOut{.id = id, .name = QStringLiteral("Sección"), .kind = kind};
}

} // namespace

class TestProductKinds : public QObject {
  Q_OBJECT

private slots:
  void inferKindFromText_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<ProductKind>("kind");
    QTest::newRow("a drink") << "Gatorade 500 ml" << ProductKind::bebida;
    QTest::newRow("the pro shop comes before everything")
        << "Overgrip Bullpadel" << ProductKind::proShop;
    QTest::newRow("coffee before drinks") << "Café con leche" << ProductKind::cafe;
    QTest::newRow("plain substring: pala inside a word") << "Palangana" << ProductKind::proShop;
    QTest::newRow("plain substring: mate inside a word") << "Tomates" << ProductKind::cafe;
    QTest::newRow("capitals are lower-cased") << "CERVEZA QUILMES" << ProductKind::bebida;
    QTest::newRow("cafe without accent") << "Cafe doble" << ProductKind::cafe;
    QTest::newRow("accents are not folded: infusión") << "Infusión de hierbas" << ProductKind::cafe;
    QTest::newRow("clothing") << "Remera dry fit" << ProductKind::indumentaria;
    QTest::newRow("clothing with ñ") << "Muñequera" << ProductKind::indumentaria;
    QTest::newRow("kiosk") << "Alfajor triple" << ProductKind::kiosco;
    QTest::newRow("food") << "Tostado de jamón y queso" << ProductKind::comida;
    QTest::newRow("pelota before anything else") << "Pelotas x3 con agua" << ProductKind::proShop;
    QTest::newRow("drinks before food: barra de cereal con cola")
        << "Barra de cereal sabor cola" << ProductKind::bebida;
    QTest::newRow("clothing before kiosk") << "Gorra y alfajor" << ProductKind::indumentaria;
    QTest::newRow("kiosk before food") << "Alfajor y galletas" << ProductKind::kiosco;
    // The match needs no word boundary: "cola" starts at the fourth letter of "chocolate", so the
    // name goes to the drinks.
    QTest::newRow("chocolate holds cola, a drink")
        << "Chocolate con almendras" << ProductKind::bebida;
    QTest::newRow("no keyword") << "Estacionamiento" << ProductKind::otros;
    QTest::newRow("empty") << "" << ProductKind::otros;
  }
  void inferKindFromText() {
    QFETCH(QString, name);
    QFETCH(ProductKind, kind);
    // The leading :: reaches the free function; inside the class the bare name would find this
    // slot instead.
    QCOMPARE(::inferKindFromText(name), kind);
  }

  void wireValues_data() {
    QTest::addColumn<QString>("wire");
    QTest::addColumn<ProductKind>("kind");
    QTest::addColumn<QString>("label");
    QTest::newRow("bebida") << "bebida" << ProductKind::bebida << "Bebidas";
    QTest::newRow("comida") << "comida" << ProductKind::comida << "Comida";
    QTest::newRow("kiosco") << "kiosco" << ProductKind::kiosco << "Kiosco";
    QTest::newRow("cafe") << "cafe" << ProductKind::cafe << "Café";
    QTest::newRow("pro_shop") << "pro_shop" << ProductKind::proShop << "Pro shop";
    QTest::newRow("indumentaria") << "indumentaria" << ProductKind::indumentaria << "Indumentaria";
    QTest::newRow("otros") << "otros" << ProductKind::otros << "Otros";
    QTest::newRow("a plural is not a kind") << "bebidas" << ProductKind::otros << "Otros";
    QTest::newRow("another case is not a kind") << "Pro_Shop" << ProductKind::otros << "Otros";
    QTest::newRow("spaces are not trimmed") << " cafe" << ProductKind::otros << "Otros";
    QTest::newRow("empty") << "" << ProductKind::otros << "Otros";
  }
  void wireValues() {
    QFETCH(QString, wire);
    QFETCH(ProductKind, kind);
    QFETCH(QString, label);
    QCOMPARE(productKindFromWire(wire), kind);
    QCOMPARE(productKindStyleFromWire(wire).label, label);
    QCOMPARE(productKindStyleFromWire(wire).kind, kind);
  }

  void missingValueIsOtros() { QCOMPARE(productKindFromWire(std::nullopt), ProductKind::otros); }

  // Every kind has its own drawing, its wire value reads back, its icon is one the font has.
  void everyKindIsDrawnDistinctly() {
    QSet<QString> labels;
    QSet<QRgb> accents;
    // The count is pinned before the loop, since a loop over an empty or shortened list would pass
    // without checking the kinds left out.
    QCOMPARE(allProductKinds().size(), 7);
    for (ProductKind kind : allProductKinds()) {
      const ProductKindStyle &style = productKindStyle(kind);
      QCOMPARE(style.kind, kind);
      // A kind that the wire reader does not know comes back as otros, so this round trip fails
      // for any other kind left out of it.
      QCOMPARE(productKindFromWire(productKindWireValue(kind)), kind);
      QVERIFY2(materialIconCodepoint(style.icon) != 0, qPrintable(style.icon));
      QVERIFY(style.accent.isValid());
      // Lightness runs from 0 to 255 as the mean of the largest and smallest channel: #E9EEF4
      // gives (244 + 233) / 2, about 238. The background must stay the lighter of the two in every
      // style.
      QVERIFY(style.background.lightness() > style.accent.lightness());
      labels.insert(style.label);
      accents.insert(style.accent.rgb());
    }
    // Sets drop duplicates, so seven entries from seven kinds prove that no two kinds share a
    // label or an accent.
    QCOMPARE(labels.size(), 7);
    QCOMPARE(accents.size(), 7);
    QCOMPARE(productKindStyle(ProductKind::bebida).accent, QColor(QStringLiteral("#0E80C9")));
    QCOMPARE(productKindStyle(ProductKind::otros).background, QColor(QStringLiteral("#E9EEF4")));
  }

  void productStyleForProduct_data() {
    QTest::addColumn<ProductOut>("product");
    QTest::addColumn<QList<ProductCategoryOut>>("categories");
    QTest::addColumn<QString>("label");
    // The id c1 is listed twice on purpose: a lookup that kept the last match would answer Comida
    // instead of Pro shop. The kind of c2 is the plural "bebidas", which is no wire value and so
    // reads as otros.
    const QList<ProductCategoryOut> sections{category("c1", "pro_shop"), category("c2", "bebidas"),
                                             category("c1", "comida")};
    QTest::newRow("the category decides over the name")
        << product("Gatorade", QString("c1")) << sections << "Pro shop";
    QTest::newRow("the first category with the id wins")
        << product("Pelota", QString("c1")) << sections << "Pro shop";
    // By its name alone Gatorade would be a drink. Finding the category ends the search even when
    // its kind is unknown.
    QTest::newRow("an unknown kind draws as Otros, the name is not consulted")
        << product("Gatorade", QString("c2")) << sections << "Otros";
    QTest::newRow("a category not in the list: the name decides")
        << product("Gatorade", QString("c9")) << sections << "Bebidas";
    QTest::newRow("no category: the name decides") << product("Alfajor") << sections << "Kiosco";
    QTest::newRow("no category and no keyword")
        << product("Llavero", QString("c9")) << sections << "Otros";
    QTest::newRow("no categories at all")
        << product("Tostado", QString("c1")) << QList<ProductCategoryOut>{} << "Comida";
  }
  void productStyleForProduct() {
    QFETCH(ProductOut, product);
    QFETCH(QList<ProductCategoryOut>, categories);
    QFETCH(QString, label);
    const ProductKindStyle &style = ::productStyleForProduct(product, categories);
    QCOMPARE(style.label, label);
    // The icon is pinned for the fallback alone; the other rows are told apart by their label.
    if (label == u"Otros") {
      QCOMPARE(style.icon, QStringLiteral("category"));
    }
  }
};

QTEST_GUILESS_MAIN(TestProductKinds)
#include "test_product_kinds.moc"
