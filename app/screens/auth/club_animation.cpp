#include "screens/auth/club_animation.h"

#include "widgets/brand_mark.h"
#include "widgets/lottie_view.h"

namespace {
const QString animationResource = QStringLiteral(":/assets/lottie/club.json");
constexpr int animationSide = 136;
} // namespace

QWidget *clubAnimation(QWidget *parent) {
  auto *view = new LottieView(animationResource, QSize(animationSide, animationSide), parent);
  if (view->isValid()) {
    view->setObjectName(QStringLiteral("clubAnimationView"));
    view->setAccessibleName(QStringLiteral("Korvel Club"));
    return view;
  }
  delete view;
  auto *mark = new BrandMark(64, true, parent);
  mark->setObjectName(QStringLiteral("brandMark"));
  mark->setAccessibleName(QStringLiteral("Korvel Club"));
  return mark;
}
