// Wall-clock and local time for the player data, the game states and the handlers: whole
// seconds since the epoch taken from the engine's clock seam (so tests run on the virtual
// clock), and the local calendar fields of such a time.
#pragma once

#include <ctime>

namespace cc {

// Whole seconds since 1970-01-01 00:00:00 UTC.
long long WallSeconds();

// The local calendar time of a number of seconds since the epoch (all fields zero when the
// time cannot be converted).
std::tm LocalTime(long long seconds);

}  // namespace cc
