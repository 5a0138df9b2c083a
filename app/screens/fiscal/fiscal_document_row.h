#pragma once

#include "models/fiscal_records.h"

#include <QMetaType>

// One document of the list as its row paints it: the record, and whether one of its actions
// (or the reload after it) is still on its way, so that it offers nothing meanwhile.
struct FiscalDocumentRow {
  FiscalDocumentOut document;
  bool busy = false;

  friend bool operator==(const FiscalDocumentRow &, const FiscalDocumentRow &) = default;
};
Q_DECLARE_METATYPE(FiscalDocumentRow)
