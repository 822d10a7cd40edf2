#pragma once

// A write under the data lock does not tell the user what went wrong while
// it holds the lock: telling waits for a key, and the lock is never held
// across a key wait. It returns what it wrote, or the refusal, which the
// caller tells once the section has ended.

#include <cstdint>
#include <string>
#include <utility>

#include "frame/module.h"

namespace qk {

struct Written {
    // The record number written; 0 when nothing was.
    std::int16_t rec = 0;
    // Why nothing was written ("CAN'T WRITE QKCU.DAT - RECORD NOT SAVED");
    // empty when there is nothing to tell.
    std::string refusal;

    explicit operator bool() const { return rec != 0; }
    static Written refused(std::string text) { return {0, std::move(text)}; }
};

// The refusal of a write that failed (an error beep and the message box,
// waiting for a key); nothing for one that was done.
void tell_refusal(Module& m, const Written& written);

// A write that failed and ends the run: its refusal is told (at once, or
// once the data lock is back: leave_with_notice) and the module is left.
[[noreturn]] void leave_refused(Module& m, const Written& written);

}  // namespace qk
