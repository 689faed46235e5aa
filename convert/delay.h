#pragma once

#include <QtGlobal>

#include <functional>

namespace kestravo {

// A millisecond counter that may wrap around, like the system tick count.
using TickCounter = std::function<quint32()>;
// Lets the program handle its waiting events once; it may then wait up to
// `remainingMs` for the next one, so that a pause does not spin a core.
using EventPump = std::function<void(int remainingMs)>;
// Asked between pumps; true ends the pause early.
using StopRequested = std::function<bool()>;

quint32 tickCount();
void pumpEvents(int remainingMs);

// Holds for `ms` milliseconds while the program stays responsive. Pauses of
// zero or less return at once without pumping. The elapsed time is taken
// modulo 2^32, so a pause across the counter's wrap is as long as any other.
void Delay(int ms,
           const TickCounter &counter = tickCount,
           const EventPump &pump = pumpEvents,
           const StopRequested &stop = {});

} // namespace kestravo
