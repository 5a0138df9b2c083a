#pragma once

#include "core/state/async_value.h"
#include "models/tournament_standing_records.h"

#include <QWidget>

#include <functional>
#include <optional>

class AsyncContent;
class BracketView;
class MaterialButton;
class QLabel;

// "Bracket": the draw of an elimination. Before the service built it (its answer is then
// "not found") the card says how it comes to be and leads to the agenda.
class BracketSection : public QWidget {
  Q_OBJECT
public:
  // `openMatch` gets a match of the bracket that can take its result.
  BracketSection(std::function<void()> openAgenda,
                 std::function<void(const BracketSlotOut &)> openMatch, QWidget *parent = nullptr);

  // `closed`: a finished or cancelled tournament, which gets no bracket any more.
  void update(const AsyncValue<std::optional<BracketOut>> &bracket, bool closed);
  AsyncContent *content() const { return content_; }
  QLabel *messageLabel() const { return message_; }
  MaterialButton *agendaButton() const { return agenda_; }
  QLabel *warningLabel() const { return warning_; }
  BracketView *bracketView() const { return bracketView_; }

private:
  AsyncContent *content_;
  QLabel *message_;
  QWidget *agendaRow_;
  MaterialButton *agenda_;
  QLabel *warning_;
  BracketView *bracketView_;
};

// The bracket as the card reads it: none also when the service answered that it has not built
// one yet.
std::optional<BracketOut> bracketOrNone(const AsyncValue<std::optional<BracketOut>> &bracket);
// Whether the failure is the service saying there is no bracket yet.
bool isBracketNotBuilt(const AsyncValue<std::optional<BracketOut>> &bracket);
