/*
 * Lays out the controls of one brand image and passes what the user does to three callbacks given
 * by the owner. It keeps no picked image or stored address of its own: the owner hands them to
 * update(), which refreshes the preview and the buttons. The text being typed lives in the address
 * field, where the owner reads it with urlText().
 */
#include "screens/onboarding/brand_asset_section.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_tokens.h"
#include "screens/onboarding/onboarding_style.h"
#include "widgets/material_button.h"
#include "widgets/tap_scale.h"
#include "widgets/text_field.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

// The callbacks are called without a check, so each must hold a function. They are moved into
// connections that end with this section, so whatever they capture has to live at least as long.
BrandAssetSection::BrandAssetSection(const BrandAssetLook &look, std::function<void()> onPick,
                                     std::function<void()> onUseUrl,
                                     std::function<void()> onUrlEdited, QWidget *parent)
    : QWidget(parent) {
  // The key starts the object names of the section and its controls, "logo" giving "logoSection"
  // and "logoPickButton", which keeps the two sections' children apart.
  setObjectName(look.key + QStringLiteral("Section"));
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(theme::spacing::md);

  auto *title = new QLabel(look.title, this);
  setTextStyle(title, theme::TextStyle::titleMedium);
  column->addWidget(title);
  auto *description = new QLabel(look.description, this);
  description->setWordWrap(true);
  setTextStyle(description, theme::TextStyle::bodySmall);
  setMuted(description);
  // The negative space takes back part of the column's spacing, so the description sits closer to
  // its title than the other rows do to each other.
  column->addSpacing(-theme::spacing::sm);
  column->addWidget(description);

  preview_ = new BrandImagePreview(
      look.shape, look.placeholderIcon,
      BrandPreviewMetrics{.side = onboarding_style::brandPreviewSide,
                          .radius = onboarding_style::brandPreviewRadius,
                          .border = onboarding_style::brandPreviewBorder,
                          .placeholderIcon = onboarding_style::brandPlaceholderIcon,
                          .brokenIcon = onboarding_style::brandBrokenIcon,
                          .cover = false},
      this);
  preview_->setObjectName(look.key + QStringLiteral("Preview"));
  preview_->setAccessibleName(look.title);
  column->addWidget(preview_, 0, Qt::AlignHCenter);

  pickButton_ = filledButton(QStringLiteral("Elegir imagen del dispositivo"),
                             look.key + QStringLiteral("PickButton"), this);
  pickButton_->setIconName(QStringLiteral("image"));
  connect(pickButton_, &QPushButton::clicked, this, [onPick = std::move(onPick)] { onPick(); });
  column->addWidget(new TapScale(pickButton_, {}, this));

  urlField_ = new TextField(look.urlLabel, this);
  urlField_->setObjectName(look.key + QStringLiteral("UrlTextField"));
  urlField_->setAccessibleName(look.urlLabel);
  urlField_->setHint(QStringLiteral("https://..."));
  urlField_->setLeadingIcon(QStringLiteral("link"));
  connect(urlField_, &TextField::textChanged, this,
          [onUrlEdited = std::move(onUrlEdited)] { onUrlEdited(); });
  column->addWidget(urlField_);

  useUrlButton_ =
      outlinedButton(QStringLiteral("Usar URL"), look.key + QStringLiteral("UseUrlButton"), this);
  connect(useUrlButton_, &QPushButton::clicked, this,
          [onUseUrl = std::move(onUseUrl)] { onUseUrl(); });
  column->addWidget(new TapScale(useUrlButton_, {}, this), 0, Qt::AlignRight);
}

// Returned as typed, with any spaces around it; the caller trims it before use.
QString BrandAssetSection::urlText() const {
  return urlField_->text();
}

// Takes the place of QWidget::update() for calls on this type. The address button depends on the
// field's text at this moment, so the owner has to call this again after onUrlEdited for the
// button to follow the typing.
void BrandAssetSection::update(const std::optional<QByteArray> &picked,
                               const std::optional<QString> &storedUrl, bool busy) {
  preview_->update(picked, storedUrl);
  pickButton_->setEnabled(!busy);
  // A text of only spaces counts as empty and leaves the button disabled.
  useUrlButton_->setEnabled(!busy && !urlField_->text().trimmed().isEmpty());
}
