/*
 * Rounds before formatting, so that std::round alone decides how halves fall.
 */
#include "screens/common/rating_text.h"

#include "core/format/date_format.h"

#include <cmath>

QString ratingText(double average) {
  return formatDecimal(std::round(average * 10) / 10, 1);
}
