// Box2D times every step, island solve and continuous pass with a clock read for its profile, which
// nothing here reads: a tenth of a busy step went to those clock reads. These definitions take the
// place of the library's own (the dynamic linker prefers the executable's), so the timers cost nothing.
#include <box2d/b2_timer.h>

b2Timer::b2Timer() : m_start_sec(0), m_start_usec(0) {}

void b2Timer::Reset() {}

float b2Timer::GetMilliseconds() const {
    return 0.f;
}
