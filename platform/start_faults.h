#pragma once

// The start of a program under a fault sweep: the plan of its start
// options armed before the first file is opened, and its counts written
// out when it ends, so a sweep knows how many writes an operation does.

#include "platform/start_options.h"

namespace qk {

// Arms the file layer's fault plan of the options (nothing when none is
// set). With a count file named, the program writes "writes W" and
// "reads R" lines to it whenever it ends by returning from main or by
// exit(); a simulated crash ends it without them.
void arm_start_faults(const StartOptions& options);

}  // namespace qk
