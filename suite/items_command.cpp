// qksuite items import: items from a CSV file into an installation.

#include <filesystem>
#include <fstream>
#include <sstream>

#include "suite/config_files.h"
#include "suite/data_folder.h"
#include "suite/item_import.h"
#include "suite/subcommands.h"

namespace qk::suite {

// Handles the items import command: it checks the arguments, works out the data directory, parses
// the CSV text into rows and hands the good rows to the importer. Mistakes in the rows and
// mistakes the importer reports both end in one BadInput built by refused, so they read alike. The
// configuration is changed and the summary printed after the import has succeeded.
const char* const items_help =
    "usage: qksuite items import FILE.csv DIR\n"
    "Adds the items of a CSV file to the item file of an installation and rebuilds\n"
    "both item indexes. DIR is a main directory (the data directory its QKCFG.BIN\n"
    "names) or a data directory. The first line names the columns, in any order:\n"
    "  item_no          needed; at most 15 characters, no spaces\n"
    "  description      needed; at most 20 characters\n"
    "  unit_of_measure  at most 10 characters (default EA)\n"
    "  unit_price       the selling price per unit, e.g. 12.50\n"
    "  material_cost, labor_cost, overhead_cost        unit costs of the item itself\n"
    "  material_cost_2, labor_cost_2, overhead_cost_2  unit costs of its components\n"
    "  qty_on_hand      whole units in stock\n"
    "  class_no         the item class, 0-32767 except 980\n"
    "  item_type        1-3 (default 2); shipping moves no stock for type 3\n"
    "  lead_time        shop days, 0-999\n"
    "An empty field takes the default (0 for numbers); letters are made upper\n"
    "case. All or nothing: every bad row is reported with its line number, and\n"
    "nothing is written when any row is bad or an item number is already on file.\n"
    "Example:\n"
    "  item_no,description,unit_price,material_cost,qty_on_hand,class_no\n"
    "  GC-100,GARDEN CART 100,149.00,48.10,31,100\n";

namespace {

// Binary mode passes line ends through as they stand in the file, so the row parser gets the
// file's own bytes.
std::string read_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw BadInput{"items: cannot read " + path};
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every mistake found (those of a line named by the file and the line),
// then that nothing was written.
BadInput refused(const std::string& file, const std::vector<std::string>& errors) {
    std::string message;
    for (const auto& e : errors) message += "items: " + (e.rfind("line ", 0) == 0 ? file + " " : "") + e + "\n";
    return BadInput{message + "items: nothing written"};
}

}  // namespace

int run_items_command(const Args& args, std::ostream& out) {
    if (args.empty() || args[0] != "import")
        throw BadInput{"items: expected: items import FILE.csv DIR (qksuite items --help)"};
    if (args.size() != 3) throw BadInput{"items import: expected a CSV file and a directory (qksuite items --help)"};
    const std::string& file = args[1];
    const DataFolder folder = data_folder_of("items", args[2]);
    const ItemRowsRead read = item_rows(read_text(file));
    // Row errors stop the command before the importer is called, so one bad row holds back the
    // good ones too.
    if (!read.errors.empty()) throw refused(file, read.errors);
    if (read.rows.empty()) throw BadInput{"items: " + file + " holds no items below the line naming its columns"};
    ImportedItems done;
    try {
        done = import_items(folder.data_dir, read.rows);
    } catch (const BadInput& on_file) {
        // The importer's message may hold several lines. It is split so that refused can prefix
        // each line and add its closing line once.
        std::vector<std::string> lines;
        std::istringstream each(on_file.message);
        for (std::string line; std::getline(each, line);) lines.push_back(line);
        throw refused(file, lines);
    }
    // main_dir is empty when there is no main directory to update, and then no configuration is
    // read or written.
    if (!folder.main_dir.empty()) {
        // The sorted index is up to date again.
        ConfigRecord config = read_config(folder.main_dir);
        config.set_item_sort_stale(0);
        config.set_items_added(0);
        write_config(folder.main_dir, config);
    }
    // The last record is first plus added less 1: 3 items from record 5 on print as 5-7.
    out << folder.data_dir << ": " << done.added << " items added as records " << done.first_record << "-"
        << done.first_record + done.added - 1 << " of QKITEM.DAT; QKIDX2.DAT and QKIDX1.DAT rebuilt (" << done.listed
        << " items)\n";
    return 0;
}

}  // namespace qk::suite
