#pragma once

#include <QRegularExpression>
#include <QString>

#include <optional>

// `problem` when the text, spaces around it ignored, is not all of the form `whole`; none when
// it is, or when nothing was typed (an optional field left empty).
std::optional<QString> unlessWhollyMatching(const QString &text, const QRegularExpression &whole,
                                            const QString &problem);
