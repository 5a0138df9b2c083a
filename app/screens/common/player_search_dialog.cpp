#include "screens/common/player_search_dialog.h"

#include "screens/common/player_search_panel.h"
// Declares the player's meta-type, which the answer carries: it must come before that use.
#include "screens/common/player_search_row_delegate.h"
#include "widgets/dialog_shell.h"
#include "widgets/modal_overlay.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// The search over the whole window, without margins.
class PlayerSearchOverlay : public ModalOverlay {
public:
  using ModalOverlay::ModalOverlay;

protected:
  QRect panelGeometry(const QRect &area, double) const override { return area; }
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
