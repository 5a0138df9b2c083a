/*
 * Shows the shop's statistics for a chosen period. The period held in period_ drives everything:
 * render watches the provider for that period and passes its state to the content area, which
 * shows the blocks, the empty face or the failure face. A chip only changes the period and
 * schedules a render; retrying and the page's own hook invalidate the provider of the current
 * period.
 */
#include "screens/shop/shop_stats_screen.h"

#include "core/errors/error_message.h"
#include "core/router/router.h"
#include "core/theme/theme_tokens.h"
#include "providers/shop_providers.h"
#include "screens/shop/shop_routes.h"
#include "screens/shop/shop_stats_blocks.h"
#include "widgets/async_content.h"
#include "widgets/chip.h"
#include "widgets/flow_layout.h"
#include "widgets/page.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QVBoxLayout>

ShopStatsScreen::ShopStatsScreen(QWidget *parent) : Screen(parent) {
  setObjectName(QStringLiteral("shopStatsScreen"));
  // At most the forms' width, scrolling under the bar.
  page_ = new Page(this, body(), ref(),
                   PageSpec{.kind = PageKind::detail,
                            .name = QStringLiteral("shopStats"),
                            .title = QStringLiteral("Stats de la tienda"),
                            .maxWidth = 720,
                            .watches = [this](WidgetRef &watched) {
                              // Reads period_ when it is called, not when the screen is built, so
                              // it invalidates the period chosen at that time.
                              watched.invalidate(storeStatsProvider(period_));
                            }});
  QVBoxLayout *column = page_->column();
  column->parentWidget()->setObjectName(QStringLiteral("shopStatsPage"));
  column->setSpacing(theme::spacing::lg);

  // The chips wrap on a narrow window instead of widening it.
  auto *chipsBox = new QWidget();
  auto *chipRow = new FlowLayout(chipsBox, theme::spacing::sm, theme::spacing::sm);
  chipRow->setContentsMargins(0, 0, 0, 0);
  auto *group = new QButtonGroup(this);
  // Exclusive, so checking one chip unchecks the others and setPeriod need not touch them.
  group->setExclusive(true);
  const QList<std::pair<QString, int>> periods{{QStringLiteral("Últimos 7 días"), 7},
                                               {QStringLiteral("30 días"), 30},
                                               {QStringLiteral("90 días"), 90}};
  for (const auto &[label, days] : periods) {
    auto *chip = new Chip(label, Chip::Kind::choice);
    chip->setObjectName(QStringLiteral("periodChip_%1").arg(days));
    chip->setAccessibleName(label);
    // Checks the chip that matches the starting period, 30 days, so that the chips and the first
    // render agree.
    chip->setChecked(days == period_);
    group->addButton(chip);
    // The number of days is copied into the handler, as the loop variable is gone by the time of a
    // click.
    connect(chip, &QAbstractButton::clicked, this, [this, days] { setPeriod(days); });
    chipRow->addWidget(chip);
    chips_.append(chip);
  }
  column->addWidget(chipsBox);

  blocks_ = new ShopStatsBlocks();
  AsyncContentFaces faces;
  faces.empty = {QStringLiteral("insights"), QStringLiteral("Sin ventas en este período"),
                 QStringLiteral("Cuando entren pedidos vas a ver acá los ingresos, los productos "
                                "más vendidos y cuáles se agotan seguido."),
                 QStringLiteral("noShopSalesCard")};
  faces.failure.objectName = QStringLiteral("shopStatsErrorCard");
  content_ = new AsyncContent(blocks_, AsyncContent::Size::section, faces);
  content_->setObjectName(QStringLiteral("shopStatsContent"));
  content_->setFailureWords([](std::exception_ptr error) {
    return AsyncContentFace{QStringLiteral("error_outline"), failureWords(error), QString(),
                            QString()};
  });
  // Invalidates only the period on screen; those of the other chips are left as they are.
  content_->setOnRetry([this] { ref().invalidate(storeStatsProvider(period_)); });
  column->addWidget(content_);
  column->addStretch(1);
}

// Watches the provider of the current period anew on each run, which is how a change of period
// reaches the blocks.
void ShopStatsScreen::render() {
  const auto stats = ref().watch(storeStatsProvider(period_));
  page_->showSections(stats.isLoading());
  content_->render(
      stats,
      [&](const std::optional<StoreStatsOut> &shown) {
        // Without a club there is nothing to lay out.
        blocks_->setVisible(shown.has_value());
        if (shown) {
          blocks_->update(*shown);
        }
      },
      [](const std::optional<StoreStatsOut> &shown) {
        // Empty needs both no orders and no best sellers; stockouts are not looked at. An answer
        // without a value is not empty in this sense: it goes to the function above, which hides
        // the blocks.
        return shown && shown->ordersCount == 0 && shown->topProducts.isEmpty();
      });
}

// Fetches nothing itself: the scheduled render watches the new period's provider.
void ShopStatsScreen::setPeriod(int days) {
  period_ = days;
  scheduleRender();
}
