#pragma once

#include "core/ui/action.h"
#include "core/ui/screen.h"
#include "models/match_records.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

class ChosenEntries;
class MaterialButton;
class QLabel;
class QWidget;

// "Agregar jugadores" for one open match, as it was when the sheet opened: club players found
// by the search ("Jugador app") and guests without an account ("Externo"), up to the places
// left, then "Confirmar" sends them in one request. A sent addition refreshes the open matches
// also when the sheet was closed while it waited; a refused one keeps the choices.
class AddPlayersSheet : public Screen {
  Q_OBJECT
public:
  AddPlayersSheet(OpenMatchOut match, std::function<void()> close, QWidget *parent = nullptr);
  ~AddPlayersSheet() override;

  // 4 less the places taken and those chosen here.
  int remainingPlaces() const;
  const ChosenEntries &chosen() const { return *chosen_; }

protected:
  void render() override;

private:
  void searchAndPick();
  void addExternalGuest();
  void submit();

  OpenMatchOut match_;
  std::function<void()> close_;
  QLabel *remaining_;
  QWidget *addButtons_;
  MaterialButton *confirm_;
  std::unique_ptr<ChosenEntries> chosen_;
  ActionBusy picking_;
  ActionBusy submitting_;
};

// Opens the sheet for the match over `anchor`: true once an addition was sent, false when it
// was closed otherwise.
QCoro::Task<bool> showAddPlayersSheet(QWidget *anchor, OpenMatchOut match);
