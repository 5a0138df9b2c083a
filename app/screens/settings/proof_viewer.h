#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <memory>

class LinkLauncher;
class QWidget;

// A transfer proof's picture in a dialog of its own, with "Abrir", which opens its address
// outside the panel when it is a web address (nothing is said when it cannot), and "Cerrar".
QCoro::Task<> showProofViewer(QWidget *anchor, QString url, std::shared_ptr<LinkLauncher> launcher);
