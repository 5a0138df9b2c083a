#pragma once

#include <QString>

// An average rating with one decimal after a comma, as every number of the panel, halves away
// from zero: 4.25 is "4,3".
QString ratingText(double average);
