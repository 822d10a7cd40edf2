#pragma once

#include <functional>
#include <utility>

namespace qk {

// The one way out of a program's operations: Ctrl-End in any input routine,
// the last menu column, a fatal file or memory error. Each program's main
// catches it; the module then saves its configuration and hands control
// back to the suite's main program. Working records are released by their
// destructors on the way out.
struct LeaveModule {
    explicit LeaveModule(int code = 0, std::function<void()> shown_on_the_way_out = {})
        : exit_code(code), notice(std::move(shown_on_the_way_out)) {}

    int exit_code;
    // The screen that tells why the run ends (a damaged file, a write that
    // failed), waiting for its key, when it could not be shown where it
    // happened because the data lock was held there: the lock is never held
    // across a key wait. Shown on the way out, once the lock is back; empty
    // when the user has been told.
    std::function<void()> notice;
};

}  // namespace qk
