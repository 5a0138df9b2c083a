#pragma once

#include <QString>

// An average rating with one decimal after a point, halves away from zero: 4.25 is "4.3".
QString ratingText(double average);
