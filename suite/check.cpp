/*
 * Runs the rules over a data directory's files and reports what they find. locate settles which
 * directory to read and whether the sort index is stale, load_check_data brings the files into
 * memory, and run_rules gathers the findings in one Problems list. check_installation prints that
 * list and, when repairs were asked for and made, loads and checks again.
 */
#include "suite/check.h"

#include <filesystem>

#include "platform/dos_path.h"
#include "platform/file.h"
#include "suite/check_data.h"
#include "suite/check_repair.h"
#include "suite/check_rules.h"
#include "suite/config_files.h"
#include "suite/record_io.h"

namespace qk::suite {

namespace {

struct Where {
    std::string data_dir;
    // QKCFG.BIN marks QKIDX1.DAT stale after items were added: it is
    // rebuilt by the suite and not held to the items until then.
    bool sort_index_stale = false;
};

Where locate(const std::string& dir) {
    const std::string config_path = resolve_case_insensitive(in_dir(dir, ConfigRecord::file_name));
    std::error_code error;
    // Without a configuration file dir is itself the data directory and the index counts as
    // current. The error code keeps a failed lookup from throwing.
    if (!std::filesystem::is_regular_file(config_path, error)) return {dir, false};
    const ConfigRecord config = read_config(dir);
    return {DosPaths(dir).to_host(config.data_dir()), config.item_sort_stale() != 0};
}

// Only check_item_indexes is told of a stale index; the other rules apply in full either way.
Problems run_rules(const CheckData& d, bool sort_index_stale) {
    Problems problems;
    const ItemTable& items = d.item_table;
    check_file_shapes(d, problems);
    check_orders(d, items, problems);
    check_item_indexes(d, items, sort_index_stale, problems);
    check_item_links(d, items, problems);
    check_item_references(d, items, problems);
    check_class_lists(d, items, problems);
    check_commissions(d, problems);
    return problems;
}

void report(const Problems& problems, std::ostream& out) {
    for (const Problem& p : problems.all()) out << problem_line(p) << "\n";
}

}  // namespace

Problems check_loaded(const CheckData& data, bool sort_index_stale) { return run_rules(data, sort_index_stale); }

Problems check_data_dir(const std::string& data_dir, bool sort_index_stale) {
    return run_rules(load_check_data(data_dir, nullptr), sort_index_stale);
}

int check_installation(const std::string& dir, const CheckOptions& options, std::ostream& out, std::ostream& err) {
    const Where where = locate(dir);
    const Progress progress = [&err](const std::string& file, std::int64_t records) {
        err << "qksuite check: reading " << file << " (" << records << " records)\n";
    };
    CheckData data = load_check_data(where.data_dir, progress);
    Problems problems = run_rules(data, where.sort_index_stale);
    report(problems, out);
    // When nothing was repaired the first findings stand and are not printed twice. After a repair
    // the files are read again, so the summary and the return value describe what is now on disk.
    if (options.repair && !problems.empty() && repair_files(data, problems, out) > 0) {
        data = load_check_data(where.data_dir, progress);
        problems = run_rules(data, where.sort_index_stale);
        out << "after the repairs:\n";
        report(problems, out);
    }
    if (problems.empty()) {
        out << where.data_dir << ": the files are sound\n";
        return 0;
    }
    out << where.data_dir << ": " << problems.all().size() << (problems.all().size() == 1 ? " problem" : " problems")
        << "\n";
    return 1;
}

}  // namespace qk::suite
