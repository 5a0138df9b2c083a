#pragma once

#include "models/tab_records.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <memory>

class ClubsRepository;
class DocumentSharer;
class TabsRepository;

enum class ReceiptOutcome { shared, invoicePending };

struct ReceiptRequest {
  QString clubId;
  QString clubName;
  TabOut tab;
};

// Shares what a settled tab has to show for itself: the invoice's PDF once it is issued, the
// plain list of what was consumed when the tab was not invoiced; nothing while the invoice is
// still being issued. Throws when a step fails.
QCoro::Task<ReceiptOutcome> shareTabReceipt(std::shared_ptr<TabsRepository> tabs,
                                            std::shared_ptr<ClubsRepository> clubs,
                                            std::shared_ptr<DocumentSharer> sharer,
                                            ReceiptRequest request);
