#pragma once

// The locked section every change to the data files runs in: the records
// are read afresh, checked and written while the data directory's lock is
// held, so two clerks on one data directory never lose each other's
// records. Take the section only after every answer has been given: the
// lock is never held across a key wait.

#include <functional>
#include <optional>
#include <string_view>

#include "frame/module.h"
#include "platform/data_lock.h"
#include "platform/leave.h"

namespace qk {

inline constexpr std::string_view lock_busy_text = "\n\r File in use by another user - try again";

// The section, or nothing after the busy message was shown (an error beep,
// the text and a key): the caller then writes nothing.
std::optional<DataLock::Section> lock_data(Module& m);

// Ends the run (LeaveModule) with its notice: the screen that tells why
// (a damaged file, a write that failed, a file that cannot be opened),
// waiting for its key. Outside a locked section it is shown at once; inside
// one LeaveModule carries it out, and it is shown on the way out once every
// section has ended and the lock is back.
[[noreturn]] void leave_with_notice(Module& m, std::function<void()> notice, int exit_code = 0);

// The notice a LeaveModule carries, if any, shown on the way out; Ctrl-End
// at its key only means "go on leaving".
void show_leaving_notice(const LeaveModule& leave);

}  // namespace qk
