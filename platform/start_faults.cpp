#include "platform/start_faults.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/file_faults.h"

namespace qk {

namespace {

// Where the counts go at exit. Process-wide like the seam itself: the
// program may end by exit() from deep inside an operation.
std::string& count_file() {
    static std::string path;
    return path;
}

// Written with stdio, not the file layer, so that it counts no write.
void write_counts() {
    std::FILE* out = std::fopen(count_file().c_str(), "we");
    if (!out) return;
    std::fprintf(out, "writes %llu\nreads %llu\n", static_cast<unsigned long long>(file_faults::writes_done()),
                 static_cast<unsigned long long>(file_faults::reads_done()));
    std::fclose(out);
}

}  // namespace

void arm_start_faults(const StartOptions& options) {
    file_faults::arm(options.faults);
    if (options.fault_count_file.empty()) return;
    // The path is set before the handler is registered, so that the
    // handler runs before the path's destructor.
    count_file() = options.fault_count_file;
    std::atexit(write_counts);
}

}  // namespace qk
