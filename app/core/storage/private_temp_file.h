#pragma once

#include <QByteArray>
#include <QString>

// Writes `bytes` to `fileName` inside a folder that only this user can read, made with a unique
// name for this run of the panel and removed when it ends; a file of the same name written
// before is replaced. Answers the file's path; throws std::runtime_error when it cannot write.
// A fixed name in the shared temporary folder would let another account plant or read it.
QString writePrivateTempFile(const QString &fileName, const QByteArray &bytes);
