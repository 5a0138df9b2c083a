#pragma once

#include "core/ui/action.h"
#include "core/ui/screen.h"

#include <QDateTime>

class CourtScopeField;
class Page;
class TextField;
class ValueTile;

// Creates one closure, of the whole club or of one court, and goes back to the list. It opens
// from an hour after the moment it is opened to three hours after.
class ClosureFormScreen : public Screen {
  Q_OBJECT

public:
  explicit ClosureFormScreen(QWidget *parent = nullptr);

  QDateTime start() const { return start_; }
  QDateTime end() const { return end_; }

protected:
  void render() override;

private:
  void pickDateTime(bool start);
  void save();

  Page *page_;
  TextField *reasonField_;
  CourtScopeField *scope_;
  ValueTile *startTile_;
  ValueTile *endTile_;

  QDateTime start_;
  QDateTime end_;
  ActionBusy saving_;
  ActionBusy picking_;
};
