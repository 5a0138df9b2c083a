#include "root_component.h"

#include <QLocale>
#include <QProgressBar>
#include <QVBoxLayout>

Quorvane::Quorvane(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("quorvaneRoot"));
  setLocale(QLocale(QLocale::Spanish));
  auto *layout = new QVBoxLayout(this);
  auto *busy = new QProgressBar(this);
  busy->setObjectName(QStringLiteral("bootProgress"));
  busy->setRange(0, 0);
  busy->setMaximumWidth(48);
  layout->addStretch();
  layout->addWidget(busy, 0, Qt::AlignCenter);
  layout->addStretch();
}
