#pragma once

// The locked section every change to the data files runs in: the records
// are read afresh, checked and written while the data directory's lock is
// held, so two clerks on one data directory never lose each other's
// records. Take the section only after every answer has been given: the
// lock is never held across a key wait.

#include <optional>
#include <string_view>

#include "frame/module.h"
#include "platform/data_lock.h"

namespace qk {

inline constexpr std::string_view lock_busy_text = "\n\r File in use by another user - try again";

// The section, or nothing after the busy message was shown (an error beep,
// the text and a key): the caller then writes nothing.
std::optional<DataLock::Section> lock_data(Module& m);

}  // namespace qk
