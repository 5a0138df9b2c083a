#pragma once

#include <QImage>
#include <QList>
#include <QString>

// The texts of the barcodes and QR codes found in a camera frame, in the reader's order;
// empty when it holds none.
QList<QString> readBarcodes(const QImage &frame);
