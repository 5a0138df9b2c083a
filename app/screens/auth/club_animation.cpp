/*
 * Tries the Lottie animation first and falls back to the drawn brand mark, so the caller gets a
 * widget with an accessible name either way.
 */
#include "screens/auth/club_animation.h"

#include "screens/auth/auth_style.h"
#include "widgets/brand_mark.h"
#include "widgets/lottie_view.h"

namespace {
const QString animationResource = QStringLiteral(":/assets/lottie/club.json");
} // namespace

QWidget *clubAnimation(QWidget *parent) {
  auto *view = new LottieView(animationResource,
                              QSize(auth_style::animationSide, auth_style::animationSide), parent);
  if (view->isValid()) {
    view->setObjectName(QStringLiteral("clubAnimationView"));
    view->setAccessibleName(QStringLiteral("Korvel Club"));
    return view;
  }
  // Only the mark is returned, so a view made without a parent would have no other owner.
  delete view;
  auto *mark = new BrandMark(auth_style::brandMarkSize, true, parent);
  mark->setObjectName(QStringLiteral("brandMark"));
  mark->setAccessibleName(QStringLiteral("Korvel Club"));
  return mark;
}
