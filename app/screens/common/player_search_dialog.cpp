#include "screens/common/player_search_dialog.h"

#include "core/theme/theme_tokens.h"
#include "screens/common/player_search_panel.h"
// Declares the player's meta-type, which the answer carries: it must come before that use.
#include "screens/common/player_search_row_delegate.h"
#include "widgets/dialog_shell.h"
#include "widgets/modal_overlay.h"

#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The widest the search's card grows, and the room kept round it: the window and its logo stay
// in sight under the scrim.
constexpr int searchCardMaxWidth = 640;
constexpr int searchCardMaxHeight = 720;
constexpr int searchCardMargin = 32;

// The search as a card over the scrim, near the top of the window, where the rows grow down.
class PlayerSearchOverlay : public ModalOverlay {
public:
  using ModalOverlay::ModalOverlay;

protected:
  QRect panelGeometry(const QRect &area, double progress) const override {
    const int width =
        std::max(0, std::min(searchCardMaxWidth, area.width() - 2 * searchCardMargin));
    const int height =
        std::max(0, std::min(searchCardMaxHeight, area.height() - 2 * searchCardMargin));
    const int lift = int((1 - progress) * 16);
    return QRect(area.x() + (area.width() - width) / 2, area.y() + searchCardMargin + lift, width,
                 height);
  }
  void paintEvent(QPaintEvent *event) override {
    ModalOverlay::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme::color(theme::colors::surface));
    painter.drawRoundedRect(QRectF(panel()->geometry()), theme::radii::dialog,
                            theme::radii::dialog);
  }
};

} // namespace

QCoro::Task<std::optional<PlayerSearchResult>> searchClubPlayer(QWidget *anchor,
                                                                PlayerSearchRequest request) {
  auto *shell = new PlayerSearchOverlay(anchor);
  shell->setObjectName(QStringLiteral("playerSearchDialog"));
  auto *panel = new PlayerSearchPanel(
      std::move(request),
      [shell](const PlayerSearchResult &player) { shell->finish(QVariant::fromValue(player)); },
      [shell] { shell->dismiss(); }, shell->panel());
  auto *layout = new QVBoxLayout(shell->panel());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(panel);
  shell->present();
  panel->queryField()->setFocus();
  QCoro::Task<QVariant> shown = awaitOverlay(shell);
  const QVariant answer = co_await std::move(shown);
  if (answer.metaType() != QMetaType::fromType<PlayerSearchResult>()) {
    co_return std::nullopt;
  }
  co_return answer.value<PlayerSearchResult>();
}
