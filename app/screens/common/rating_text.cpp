#include "screens/common/rating_text.h"

#include <cmath>

QString ratingText(double average) {
  return QString::number(std::round(average * 10) / 10, 'f', 1);
}
