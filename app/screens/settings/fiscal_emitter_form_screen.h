#pragma once

#include "core/ui/action.h"
#include "core/ui/screen.h"
#include "models/fiscal_records.h"
#include "screens/settings/fiscal_emitter_rules.h"

#include <QCoro/QCoroTask>

#include <optional>

class Page;
class MultiLineField;
class QWidget;
class SwitchTile;
class TextField;
class ValueDropDown;

// "Nuevo emisor" / "Editar emisor": one extra monotributo emitter, filled once from the emitter
// it edits; it never reads the service. A successful save closes it with true.
class FiscalEmitterFormScreen : public Screen {
  Q_OBJECT

public:
  explicit FiscalEmitterFormScreen(std::optional<FiscalEmitterOut> emitter,
                                   QWidget *parent = nullptr);

  const FiscalEmitterDraft &draft() const { return draft_; }
  bool isEdit() const { return emitter_.has_value(); }

protected:
  void render() override;

private:
  void save();

  std::optional<FiscalEmitterOut> emitter_;
  FiscalEmitterDraft draft_;
  ValueDropDown *condition_;
  QWidget *capFields_;
  MultiLineField *cert_ = nullptr;
  MultiLineField *key_ = nullptr;
  Page *page_;
  ActionBusy saving_;
};

// Opens the emitter form over the page of `from`, on the emitter or on a new one; true when
// the form saved it.
QCoro::Task<bool> editFiscalEmitter(QWidget *from, std::optional<FiscalEmitterOut> emitter);
