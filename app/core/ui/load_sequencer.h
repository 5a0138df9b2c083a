#pragma once

#include <QtGlobal>

#include <memory>

// Lets only the newest of overlapping loads apply its answer:
//
//   const auto ticket = loads_.begin();
//   const auto answer = co_await repository.search(text);
//   if (!ticket.isCurrent()) co_return; // a newer search started, or the screen is gone
//
// A ticket outlives its sequencer safely: once the sequencer is destroyed no ticket is current,
// so the check also covers a screen closed during the wait.
class LoadSequencer {
public:
  class Ticket {
  public:
    bool isCurrent() const {
      auto latest = latest_.lock();
      return latest && *latest == number_;
    }

  private:
    friend class LoadSequencer;
    Ticket(std::weak_ptr<quint64> latest, quint64 number)
        : latest_(std::move(latest)), number_(number) {}
    std::weak_ptr<quint64> latest_;
    quint64 number_;
  };

  LoadSequencer() : latest_(std::make_shared<quint64>(0)) {}
  Ticket begin() { return Ticket(latest_, ++*latest_); }
  // No load in flight may apply its answer any more.
  void cancel() { ++*latest_; }

private:
  std::shared_ptr<quint64> latest_;
};
