/*
 * Counts the file layer's reads and writes and decides from the armed plan which of them fail.
 * Arming replaces plan and counts together, so numbering restarts at 1.
 */
#include "platform/file_faults.h"

namespace qk::file_faults {

namespace {

// The seam's state: see the header for why it is process-wide.
struct State {
    Plan plan;
    std::uint64_t writes = 0;
    std::uint64_t reads = 0;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

void arm(const Plan& plan) { state() = State{plan, 0, 0}; }
void disarm() { arm(Plan{}); }
std::uint64_t writes_done() { return state().writes; }
std::uint64_t reads_done() { return state().reads; }

Fault next_write() {
    State& s = state();
    ++s.writes;
    // With fail_write 3 and failing_writes 2, writes 3 and 4 fail (differences 0 and 1) and write
    // 5 succeeds. Subtracting avoids the overflow a sum could have.
    const bool failing = s.plan.fail_write != 0 && s.writes >= s.plan.fail_write &&
                         s.writes - s.plan.fail_write < s.plan.failing_writes;
    return failing ? s.plan.write_fault : Fault::none;
}

bool writing_refused() { return state().plan.read_only_files; }

Fault next_read() {
    State& s = state();
    ++s.reads;
    return s.plan.fail_read != 0 && s.reads == s.plan.fail_read ? s.plan.read_fault : Fault::none;
}

}  // namespace qk::file_faults
