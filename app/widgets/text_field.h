#pragma once

#include <QLineEdit>
#include <QVariantAnimation>
#include <QWidget>

class QLabel;
class QToolButton;
class IconLabel;

// A text field with a floating label: the label sits inside the empty field and moves to the
// top edge on focus or content. Optional leading icon, trailing action (such as the password
// eye), helper line and error state.
class TextField : public QWidget {
  Q_OBJECT
public:
  explicit TextField(const QString &label, QWidget *parent = nullptr);

  QLineEdit *lineEdit() const { return edit_; }
  QString text() const { return edit_->text(); }
  void setText(const QString &text) { edit_->setText(text); }

  void setLabel(const QString &label);
  QString label() const { return labelText_; }
  // Shown inside the field once the label has floated and the field is still empty.
  void setHint(const QString &hint);
  void setHelperText(const QString &helper);
  // A non-empty error replaces the helper line and colours the border; empty clears it.
  void setErrorText(const QString &error);
  QString errorText() const { return error_; }
  bool hasError() const { return !error_.isEmpty(); }
  // A fixed text before the input, such as a currency ("ARS ").
  void setPrefix(const QString &prefix);

  void setLeadingIcon(const QString &iconName);
  QToolButton *setTrailingAction(const QString &iconName, const QString &tooltip,
                                 const std::function<void()> &onClick);
  // Masks the text and adds the eye button that shows or hides it.
  void setPasswordToggle();
  bool isTextHidden() const { return edit_->echoMode() == QLineEdit::Password; }

  bool isLabelFloating() const { return floating_; }
  QLabel *floatingLabel() const { return label_; }
  QLabel *supportingLabel() const { return supporting_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

signals:
  void textChanged(const QString &text);
  void textEdited(const QString &text);
  void returnPressed();

protected:
  bool eventFilter(QObject *object, QEvent *event) override;
  void paintEvent(QPaintEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void changeEvent(QEvent *event) override;

private:
  void updateFloating(bool animate);
  void layoutParts();
  void updateSupporting();
  QRect boxRect() const;

  QLineEdit *edit_;
  QLabel *label_;
  QLabel *prefix_;
  QLabel *supporting_;
  IconLabel *leading_ = nullptr;
  QToolButton *trailing_ = nullptr;
  QString labelText_;
  QString helper_;
  QString error_;
  QString hint_;
  bool floating_ = false;
  double floatProgress_ = 0;
  QVariantAnimation floatAnimation_;
};
