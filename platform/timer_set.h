// A window's timers by id: started with a period (again with a new one), stopped, and which of
// them a Qt timer event belongs to.
#pragma once

#include <QBasicTimer>

#include <map>
#include <optional>
#include <utility>

class QObject;

class TimerSet {
 public:
  // (Re)starts the timer of that id; its events go to receiver.
  void Start(unsigned id, int milliseconds, QObject* receiver);
  // Stopping one that does not run is harmless.
  void Stop(unsigned id);
  void StopAll();
  bool IsRunning(unsigned id) const;
  int Interval(unsigned id) const;
  std::optional<unsigned> IdOf(int qtTimerId) const;

 private:
  std::map<unsigned, std::pair<QBasicTimer, int>> m_timers;
};
