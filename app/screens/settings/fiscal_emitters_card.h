#pragma once

#include "core/ui/keyed_list.h"
#include "models/fiscal_records.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <memory>

class FiscalEmitterRow;
class QLabel;
class QVBoxLayout;

// "Otros monotributos (opcional)": the extra emitters in the service's order, each with its
// edit and remove buttons, and "Agregar monotributo". It only shows values and calls back.
class FiscalEmittersCard : public QWidget {
  Q_OBJECT

public:
  struct Calls {
    std::function<void()> add;
    std::function<void(const FiscalEmitterOut &)> edit;
    std::function<void(const FiscalEmitterOut &)> remove;
  };

  explicit FiscalEmittersCard(Calls calls, QWidget *parent = nullptr);
  ~FiscalEmittersCard() override;

  void update(const QList<FiscalEmitterOut> &emitters);
  // The row of an emitter, by id; null when it is not listed.
  FiscalEmitterRow *rowOf(const QString &emitterId) const;

private:
  Calls calls_;
  QVBoxLayout *rows_;
  std::unique_ptr<KeyedList<FiscalEmitterOut, FiscalEmitterRow>> list_;
};

// One emitter: its label over what applies of it, then the edit and remove buttons.
class FiscalEmitterRow : public QWidget {
  Q_OBJECT

public:
  FiscalEmitterRow(std::function<void(const FiscalEmitterOut &)> edit,
                   std::function<void(const FiscalEmitterOut &)> remove, QWidget *parent = nullptr);

  void update(const FiscalEmitterOut &emitter);
  QString title() const;
  QString subtitle() const;

private:
  FiscalEmitterOut emitter_;
  QLabel *title_;
  QLabel *subtitle_;
};
