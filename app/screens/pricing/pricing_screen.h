#pragma once

#include "core/ui/action.h"
#include "core/ui/keyed_list.h"
#include "core/ui/screen.h"
#include "screens/pricing/pricing_rules.h"

#include <QList>
#include <QString>

#include <map>
#include <memory>

class EmptyStateCard;
class ListTileCard;
class Page;

// The settings page of the club's price rules: one card per group of rules that differ only
// in their day, each deleted whole. It holds nothing of its own but the groups last shown.
class PricingScreen : public Screen {
  Q_OBJECT

public:
  explicit PricingScreen(QWidget *parent = nullptr);

  const QList<PricingRuleGroup> &groups() const { return groups_; }
  ListTileCard *cardFor(const QString &groupKey) const;

protected:
  void render() override;

private:
  void askToDelete(const QString &groupKey);

  Page *frame_;
  EmptyStateCard *emptyCard_;
  QWidget *listArea_;
  std::unique_ptr<KeyedList<PricingRuleGroup, ListTileCard>> cards_;
  QList<PricingRuleGroup> groups_;
  // One per group: a second press while its rules are being deleted sends nothing again.
  std::map<QString, ActionBusy> deleting_;
};
