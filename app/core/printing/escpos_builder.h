#pragma once

#include <QByteArray>
#include <QString>

#include <initializer_list>

// How one printed line looks. Double size wins over tall when both are set.
struct LineStyle {
  bool bold = false;
  bool center = false;
  bool doubleSize = false;
  bool tall = false;
};

struct RowStyle {
  bool bold = false;
};

// Builds the ESC/POS byte stream of one ticket for a thermal printer set to code page 850.
// Every line leaves the printer left-aligned, at normal size and not emphasised, so lines
// never leak their style into the next one.
//
// Texts reach the printer as printable characters only: a control character in a name or a
// note (which come from customers and staff) prints as a space, so that no text can open the
// drawer, cut or reset the printer. Only the builder's own operations emit line feeds and
// commands.
class EscPosBuilder {
public:
  // Characters per line: 32 on 58 mm paper, 48 on 80 mm. Only rows and dividers use it.
  explicit EscPosBuilder(int lineWidth);

  int lineWidth() const { return lineWidth_; }

  // Resets the printer and selects code page 850; every ticket starts with it.
  EscPosBuilder &init();
  // One line as it is: never wrapped or cut here (a longer text wraps on the printer).
  EscPosBuilder &line(const QString &text, LineStyle style = {});
  // The left text and the right one flush with the right edge, exactly lineWidth characters;
  // the left text is shortened to leave one space. When the right text alone leaves no room,
  // both go out whole with one space between them.
  EscPosBuilder &row(const QString &left, const QString &right, RowStyle style = {});
  EscPosBuilder &divider();
  // Prints and feeds this many lines (0 to 255).
  EscPosBuilder &feed(int lines);
  // Feeds to the cutter and cuts partially.
  EscPosBuilder &cut();
  // Pulses the cash drawer on connector pin 2: 50 ms on, 500 ms off.
  EscPosBuilder &kickDrawer();

  // The stream so far; later operations do not change a copy already taken.
  QByteArray bytes() const { return buffer_; }

private:
  void raw(std::initializer_list<char> bytes);
  void align(char mode);
  void size(char mode);

  int lineWidth_;
  QByteArray buffer_;
};
