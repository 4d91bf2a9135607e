/*
 * Maps a window's own timer ids to Qt timers, each kept with its last period. Starting creates or
 * restarts an entry and stopping leaves it in place, so the interval can still be read after a
 * stop. IdOf leads a Qt timer event back to its id.
 */
#include "platform/timer_set.h"

void TimerSet::Start(unsigned id, int milliseconds, QObject* receiver) {
  auto& timer = m_timers[id];
  timer.second = milliseconds;
  timer.first.start(milliseconds, receiver);
}

void TimerSet::Stop(unsigned id) {
  if (const auto it = m_timers.find(id); it != m_timers.end()) {
    it->second.first.stop();
  }
}

void TimerSet::StopAll() {
  for (auto& [id, timer] : m_timers) {
    timer.first.stop();
  }
}

bool TimerSet::IsRunning(unsigned id) const {
  const auto it = m_timers.find(id);
  return it != m_timers.end() && it->second.first.isActive();
}

int TimerSet::Interval(unsigned id) const {
  const auto it = m_timers.find(id);
  return it == m_timers.end() ? 0 : it->second.second;
}

std::optional<unsigned> TimerSet::IdOf(int qtTimerId) const {
  for (const auto& [id, timer] : m_timers) {
    if (timer.first.timerId() == qtTimerId) {
      return id;
    }
  }
  return std::nullopt;
}
