#pragma once

namespace qk {

// Flags that live for one run of the module. The free-record schemes
// remember that a search found no free record (or that a list was used up)
// so that records freed later in the run are reused only in a later run.
// Each subsystem adds the flags it owns here, one line each.
struct RunFlags {
};

}  // namespace qk
