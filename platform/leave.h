#pragma once

namespace qk {

// The one way out of a program's operations: Ctrl-End in any input routine,
// the last menu column, a fatal file or memory error. Each program's main
// catches it; the module then saves its configuration and hands control
// back to the suite's main program. Working records are released by their
// destructors on the way out.
struct LeaveModule {
    int exit_code = 0;
};

}  // namespace qk
