#pragma once

// `qksuite check DIR [--repair]`: the soundness of an installation's shared
// files, one line for each problem found.

#include <ostream>
#include <string>

#include "suite/check_data.h"
#include "suite/check_problems.h"

namespace qk::suite {

struct CheckOptions {
    // Mend what can be rebuilt from other data without guessing (the
    // free-record lists, the item indexes, the items' quantities on sales
    // orders), then check again.
    bool repair = false;
};

// Checks the installation in dir (a main directory with QKCFG.BIN, or a
// data directory). The problems go to out, one a line, then a summary;
// progress lines on large files go to err. Returns 0 when the files are
// sound (after the repairs, with --repair), 1 when not. Throws SuiteError
// when a file cannot be read.
int check_installation(const std::string& dir, const CheckOptions& options, std::ostream& out, std::ostream& err);

// The problems of the data directory, without output; for the tests.
Problems check_data_dir(const std::string& data_dir, bool sort_index_stale);
// The problems of files already in memory; for the fuzz target.
Problems check_loaded(const CheckData& data, bool sort_index_stale);

}  // namespace qk::suite
