#include "upgrades/upgrade12.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/data_lock.h"
#include "platform/record_file.h"
#include "records/history.h"
#include "records/release_1_2.h"
#include "records/sales_order.h"
#include "records/sales_tax.h"
#include "records/terms.h"
#include "upgrades/order_conversion.h"
#include "upgrades/record_images.h"
#include "platform/replacement_files.h"
#include "upgrades/upgrade_screen.h"

namespace qk {

namespace {

constexpr int upgrade_done = 0;
constexpr int upgrade_failed = 1;

int cannot_locate(UpgradeScreen& screen, const std::string& name) {
    screen.clear();
    screen.write("\n\n Can't locate file " + name + "\n");
    screen.press_any_key();
    return upgrade_failed;
}

int cannot_enter(UpgradeScreen& screen, const DataDirectory& directory) {
    screen.clear();
    screen.write("\n\n Can't locate directory " + directory.dos_path + "\n");
    screen.press_any_key();
    return upgrade_failed;
}

// Another program of the system is changing the data files.
int files_in_use(UpgradeScreen& screen) {
    screen.clear();
    screen.write("\n\n File in use by another user - try again\n");
    screen.press_any_key();
    return upgrade_failed;
}

// A second run would convert the old files again over everything entered
// since the first one.
int already_converted(UpgradeScreen& screen, const std::string& name) {
    screen.clear();
    screen.write("\n\n The file " + name +
                 " already holds converted data.\n\n Running this program a second time would overwrite it.\n"
                 " Program aborted.\n Press any key.");
    screen.wait_key();
    return upgrade_done;
}

// The first file the upgrade would write that holds data entered in the
// current release (or that cannot be read), with what it holds.
struct ExistingOutput {
    std::string name;
    ExistingFile state;
};
std::optional<ExistingOutput> output_in_use(const DataDirectory& dir) {
    const ExistingOutput outputs[] = {
        {SalesOrderHeader::file_name, existing_file<SalesOrderHeader>(dir.file(SalesOrderHeader::file_name),
                                                                      [](const auto& r) { return r.so_no(); })},
        {SalesOrderHistoryRecord::file_name,
         existing_file<SalesOrderHistoryRecord>(dir.file(SalesOrderHistoryRecord::file_name),
                                                [](const auto& r) { return r.so_no(); })},
        {SalesTaxRecord::file_name, existing_file<SalesTaxRecord>(dir.file(SalesTaxRecord::file_name),
                                                                  [](const auto& r) { return r.tax_code(); })},
        {TermsRecord::file_name,
         existing_file<TermsRecord>(dir.file(TermsRecord::file_name), [](const auto& r) { return r.terms_code(); })},
    };
    for (const ExistingOutput& output : outputs)
        if (output.state != ExistingFile::replaceable) return output;
    return std::nullopt;
}

int refuse(UpgradeScreen& screen, const ExistingOutput& output) {
    if (output.state == ExistingFile::unreadable) return cannot_locate(screen, output.name);
    return already_converted(screen, output.name);
}

// Record 0 of a converted file must be the reserved record of its format,
// so that record number 0 means "none" everywhere. An old record 0 that is
// already reserved stays; an empty one is replaced; a record the old file
// kept there moves to the end of the file, where `moved` fixes what its
// new place changes.
template <typename New, typename Moved>
void reserve_record_zero(std::vector<New>& records, Moved moved) {
    if (records.empty()) {
        records.push_back(New::reserved());
        return;
    }
    const KeyKind kind = key_kind(records[0].so_no());
    if (kind == KeyKind::reserved) return;
    if (kind == KeyKind::entered) {
        New record = records[0];
        moved(record, static_cast<std::int16_t>(records.size()));
        records.push_back(record);
    }
    records[0] = New::reserved();
}

std::vector<SalesOrderHeader> convert_orders(UpgradeScreen& screen, const std::vector<Release12SalesOrderHeader>& old,
                                             const RecordFile<SalesOrderLine>& line_file) {
    std::vector<SalesOrderHeader> converted;
    converted.reserve(old.size() + 1);
    for (const Release12SalesOrderHeader& order : old) {
        screen.write("\n\r " + left_aligned(order.so_no(), 10));
        const OrderLines lines = read_order_lines(line_file, order.first_line_link());
        if (lines.damaged)
            screen.write("  Line chain damaged at record " + std::to_string(lines.damaged_link) +
                         "; totals of the lines before it");
        converted.push_back(
            convert_order(order, order_totals(lines.lines, order.discount_pct(), order.sales_tax_rate())));
    }
    // The lines of an order kept in record 0 name order 0, which is no order
    // in the current release: its lines cannot follow it.
    reserve_record_zero(converted, [](SalesOrderHeader& order, std::int16_t rec) {
        order.set_self_rec(rec);
        order.set_first_line_link(0);
    });
    screen.show();
    return converted;
}

std::vector<SalesOrderHistoryRecord> convert_history_file(UpgradeScreen& screen,
                                                          const std::vector<Release12HistoryRecord>& old) {
    std::vector<SalesOrderHistoryRecord> converted;
    converted.reserve(old.size() + 1);
    for (const Release12HistoryRecord& record : old) {
        screen.write("\n\r " + left_aligned(record.so_no(), 10));
        converted.push_back(convert_history(record));
    }
    reserve_record_zero(converted, [](SalesOrderHistoryRecord&, std::int16_t) {});
    screen.show();
    return converted;
}

// Each new file is staged as soon as it is converted.
template <typename R>
bool stage(ReplacementFiles& files, const DataDirectory& dir, const std::string& name, const std::vector<R>& records) {
    return files.stage(name, dir.file(name), file_image(records));
}

SalesTaxRecord sales_tax_record_zero() {
    SalesTaxRecord r;
    r.set_tax_code("\001AB");
    return r;
}

// The files of release 1.2, opened and read before anything is written.
struct OldFiles {
    std::vector<Release12SalesOrderHeader> orders;
    RecordFile<SalesOrderLine> lines;
    std::vector<Release12HistoryRecord> history;
};

// The missing file's name when one cannot be opened.
std::variant<OldFiles, std::string> open_old_files(const DataDirectory& dir) {
    auto orders =
        RecordFile<Release12SalesOrderHeader>::open(dir.file(Release12SalesOrderHeader::file_name), File::Mode::read);
    if (!orders) return std::string(Release12SalesOrderHeader::file_name);
    auto lines = RecordFile<SalesOrderLine>::open(dir.file(SalesOrderLine::file_name), File::Mode::read);
    if (!lines) return std::string(SalesOrderLine::file_name);
    auto history =
        RecordFile<Release12HistoryRecord>::open(dir.file(Release12HistoryRecord::file_name), File::Mode::read);
    if (!history) return std::string(Release12HistoryRecord::file_name);
    return OldFiles{orders->read_all(), std::move(*lines), history->read_all()};
}

int convert(UpgradeScreen& screen, const DataDirectory& dir, const OldFiles& old) {
    ReplacementFiles files;
    screen.write("\n Sales Ord.#");
    if (!stage(files, dir, SalesOrderHeader::file_name, convert_orders(screen, old.orders, old.lines)))
        return cannot_locate(screen, SalesOrderHeader::file_name);
    screen.write("\n\n New Sales Order file \"QKSON.DAT\" created.");
    screen.press_any_key();

    screen.write("\n S/O History #");
    if (!stage(files, dir, SalesOrderHistoryRecord::file_name, convert_history_file(screen, old.history)))
        return cannot_locate(screen, SalesOrderHistoryRecord::file_name);
    screen.write("\n\n New Sales Order History file \"QKSOHIN.DAT\" created.");

    if (!stage(files, dir, SalesTaxRecord::file_name, std::vector{sales_tax_record_zero()}))
        return cannot_locate(screen, SalesTaxRecord::file_name);
    screen.write("\n\r Sales Tax File Initialized ");
    if (!stage(files, dir, TermsRecord::file_name, std::vector{TermsRecord::reserved()}))
        return cannot_locate(screen, TermsRecord::file_name);
    screen.write("\n\r Terms File Initialized ");

    // The files go in place under the data directory's lock, and only when
    // nothing was entered in them since the check at the start. What the
    // user reads after it waits for a key: it is shown once the lock is back.
    std::optional<ExistingOutput> in_use;
    std::optional<std::string> failed;
    {
        DataLock lock;
        const auto section = lock.acquire(dir.host_path);
        if (!section) return files_in_use(screen);
        in_use = output_in_use(dir);
        if (!in_use) failed = files.commit();
    }
    if (in_use) return refuse(screen, *in_use);
    if (failed) return cannot_locate(screen, *failed);
    screen.press_any_key();
    return upgrade_done;
}

}  // namespace

int upgrade_from_release12(Console& console, const DataDirectory& directory) {
    UpgradeScreen screen(console);
    screen.clear();
    screen.write("\n UPGRADE from 1.2 - Upgrade Sales Order & Sales Order History files with\n additional fields.");
    screen.press_any_key();

    // Everything is checked before the first file is written.
    const DataDirectory dir = resolved(directory);
    if (!can_enter(dir)) return cannot_enter(screen, dir);
    if (auto output = output_in_use(dir)) return refuse(screen, *output);
    auto old = open_old_files(dir);
    if (auto* missing = std::get_if<std::string>(&old)) return cannot_locate(screen, *missing);
    return convert(screen, dir, std::get<OldFiles>(old));
}

}  // namespace qk
