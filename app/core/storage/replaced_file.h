#pragma once

#include <QByteArray>
#include <QString>

// Writes `bytes` to `path` as they are, replacing whatever file was there. The new file takes
// the old one's place only once it is written whole, so a failed write leaves the earlier file
// as it was. Throws, with a text for the person, when the file cannot be written.
void writeReplacingFile(const QString &path, const QByteArray &bytes);
