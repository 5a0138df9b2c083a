#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class CollapsibleSection;
class Pill;
class QLabel;
class SectionTitle;
class SwitchTile;

// Under the switch: what showing the club means, by whether the service approved the club.
QString visibilitySubtitle(bool verified, bool visible);
// The switch takes a change only while none is on its way, and never shows a club the service
// has not approved (hiding one that shows stays possible).
bool visibilitySwitchEnabled(bool busy, bool verified, bool visible);

// The hub's "Visibilidad del club" card: whether players see the club, the switch that changes
// it and, folded, why a club in the making stays hidden. It only shows the values it is given
// and hands the switch's new value to `onChange`.
class VisibilityCard : public QWidget {
  Q_OBJECT

public:
  explicit VisibilityCard(std::function<void(bool visible)> onChange, QWidget *parent = nullptr);

  void update(bool visible, bool verified, bool busy);

  SwitchTile *switchTile() const { return switch_; }
  Pill *pill() const { return pill_; }
  SectionTitle *heading() const { return heading_; }
  CollapsibleSection *moreInfo() const { return moreInfo_; }

private:
  SectionTitle *heading_;
  Pill *pill_;
  SwitchTile *switch_;
  CollapsibleSection *moreInfo_;
  QWidget *pendingBox_;
};
