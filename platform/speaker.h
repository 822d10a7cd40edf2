#pragma once

#include "platform/console.h"

namespace qk {

// A tone of the given frequency and length. The terminal console rings the
// terminal bell (QK_BEEP=off silences it); the script console logs it.
inline void sound_beep(Console& console, int hz, int ms) { console.beep(hz, ms); }

}  // namespace qk
