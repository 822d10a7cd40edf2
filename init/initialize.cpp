#include "init/initialize.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "frame/data_lock_section.h"
#include "frame/memory_check.h"
#include "frame/record_access.h"
#include "masters/volume_discount.h"
#include "orders/file_faults.h"
#include "platform/file.h"
#include "platform/replacement_files.h"
#include "records/commission_history.h"
#include "records/customer.h"
#include "records/free_list.h"
#include "records/history.h"
#include "records/item.h"
#include "records/marketing_account.h"
#include "records/sales_order.h"
#include "records/sales_tax.h"
#include "records/salesperson.h"
#include "records/terms.h"
#include "ui/input.h"
#include "ui/screen_layer.h"

namespace qk {

namespace {

constexpr const char* module_word = "MARKETING";

// The new files of the initialization, each complete before any of them
// replaces its old file, and the message of each, shown once all are in
// place.
struct NewFiles {
    ReplacementFiles files;
    std::vector<const char*> messages;
};

// A new file beside the named one, which must be one this user may write:
// a file that cannot be made (or replaced) is one that cannot be opened.
ReplacementFile new_file(Module& m, const char* name) {
    const std::string path = m.folder().file(name);
    if (!writable_file(path)) open_failed(m, name);
    std::optional<ReplacementFile> file = ReplacementFile::create(path);
    if (!file) open_failed(m, name);
    return std::move(*file);
}

// The record type's new file: its reserved record 0 alone. The buffer is
// taken from the working memory under the label of the file's own working
// record, where the file has one that is allocated per operation.
template <typename Record>
void stage_reserved_record(Module& m, NewFiles& out, const char* memory_label, const char* message) {
    std::optional<MemoryBudget::Allocation> buffer;
    if (memory_label != nullptr) buffer.emplace(allocate_working(m, memory_label, Record::size));
    ReplacementFile file = new_file(m, Record::file_name);
    if (!file.file().write_at(0, Record::reserved().bytes()) || !file.flush()) write_failed(m, Record::file_name);
    out.files.add(Record::file_name, std::move(file));
    out.messages.push_back(message);
}

// The free-record list of the new order line file: that file holds no free
// record, so the list is its head entry alone, as rebuild_line_free_list
// writes it for such a file.
void stage_line_free_list(Module& m, NewFiles& out) {
    ReplacementFile file = new_file(m, SalesOrderLine::free_list_name);
    if (!file.file().write_at(0, FreeRecordEntry::reserved().bytes()) || !file.flush())
        write_failed(m, SalesOrderLine::free_list_name);
    out.files.add(SalesOrderLine::free_list_name, std::move(file));
}

// The item file with the sales fields of every record cleared (they point
// into the files being emptied) and every other byte as it was. The sweep
// stops at the last record a record number can name: a longer file is
// damaged (false), and what lies past that is copied as it is rather than
// swept for ever.
bool stage_item_file(Module& m, NewFiles& out) {
    ReplacementFile file = new_file(m, ItemRecord::file_name);
    const RecordFile<ItemRecord> items = open_read<ItemRecord>(m);
    const std::int32_t count = items.addressable_count();
    std::int32_t n = 0;
    for (; n < count; ++n) {
        std::optional<ItemRecord> item = items.read(n);
        if (!item) break;
        item->set_first_so_line_link(0);
        item->set_so_link(0);
        item->set_qty_on_sales_orders(0);
        item->set_volume_discount_link(0);
        if (!file.file().write_at(static_cast<std::uint64_t>(n) * ItemRecord::size, item->bytes()))
            write_failed(m, ItemRecord::file_name);
    }
    if (!file.copy_from(items.file(), static_cast<std::uint64_t>(n) * ItemRecord::size) || !file.flush())
        write_failed(m, ItemRecord::file_name);
    out.files.add(ItemRecord::file_name, std::move(file));
    return items.count() <= count;
}

// A new file that could not be put in place (rare: the files are all
// written by then); the ones before it are, and the user is told which.
[[noreturn]] void replacing_failed(Module& m, const NewFiles& out, const std::string& failed) {
    std::string text = "\nCAN'T WRITE " + failed + " - NOT INITIALIZED\n";
    const std::vector<std::string> done = out.files.names_before(failed);
    if (done.empty()) text += "\n\r No file was initialized.\n";
    else text += "\n\r Initialized already:";
    for (const std::string& name : done) text += "\n\r   " + name;
    leave_with_notice(m, [&m, text] {
        ui::Display& d = m.display;
        ui::beep(d, 500, ui::error_beep_ms);
        ui::set_text_color(d, d.text_color(ui::main_text));
        d.screen().clear_screen();
        ui::put_text(d, text + "\n");
        ui::press_any_key(d, false);
    });
}

std::string with_module_word(const char* format) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, format, module_word);
    return buffer;
}

}  // namespace

void initialize_sales_files(Module& m, bool show_messages) {
    // Every file of the module is written anew: no other clerk may be in
    // the middle of a change meanwhile.
    const auto section = lock_data(m);
    if (!section) return;
    // Every new file is written whole before the first replaces its old
    // one: a failed write (a full disk) leaves every file as it was, and the
    // new files that were written are removed.
    NewFiles out;
    stage_reserved_record<SalesOrderHeader>(m, out, "SALES ORDER", "\n\n\r Sales Order File Initialized");
    stage_reserved_record<SalesOrderLine>(m, out, nullptr, "\n\n\r Sales Order Line Number File Initialized");
    stage_reserved_record<NonInventoryRecord>(m, out, nullptr, "\n\n\r Sales Order NonInventory File Initialized");
    stage_reserved_record<SalesOrderHistoryRecord>(m, out, "SO HISTORY", "\n\n\r Sales Order History File Initialized");
    stage_reserved_record<CustomerRecord>(m, out, "CUSTOMER NUMBER", "\n\n\r Customer Number File Initialized");
    stage_reserved_record<SalespersonRecord>(m, out, nullptr, "\n\n\r Salesperson File Initialized");
    stage_reserved_record<VolumeDiscountRecord>(m, out, volume_discount_memory_name,
                                                "\n\n\r Quantity Discount File Initialized");
    stage_reserved_record<CommissionHistoryRecord>(m, out, nullptr, "\n\n\r Commission History File Initialized");
    stage_reserved_record<MarketingAccountRecord>(m, out, nullptr, "\n\n\r Marketing Account File Initialized");
    stage_reserved_record<SalesTaxRecord>(m, out, nullptr, "\n\n\r Sale Tax File Initialized ");
    stage_reserved_record<TermsRecord>(m, out, nullptr, "\n\n\r Terms File Initialized ");
    stage_line_free_list(m, out);
    const bool item_file_whole = stage_item_file(m, out);

    if (const std::optional<std::string> failed = out.files.commit()) replacing_failed(m, out, *failed);
    if (show_messages) {
        for (const char* message : out.messages) ui::put_text(m.display, message);
        ui::put_text(m.display, "\n\n\r Item File Pointers Initialized");
    }
    // Told even in the silent launch mode: the item file needs repair.
    if (!item_file_whole) {
        ui::beep(m.display, 500, ui::error_beep_ms);
        ui::put_text(m.display, item_file_damaged_text);
    }
}

void confirm_initialization(Module& m) {
    ui::Display& d = m.display;
    ui::title_line(d, false, with_module_word("%s INITIALIZATION"));

    ui::set_text_color(d, d.box_color(ui::warning_box));
    int x = 0;
    int y = 0;
    ui::draw_box(d, 60, 2, "", x, y);
    ui::set_text_color(d, d.text_color(ui::warning_text));
    ui::go_to(d, x, y + 1);
    ui::put_text(d, "************************* WARNING **************************");
    ui::go_to(d, x, y + 2);
    ui::put_text(d, with_module_word("   This option will destroy all existing %s data"));

    if (ui::ask_choice(d, "Do you want to continue? (N/y)", 'N', 'Y', 0, 17) == 0) return;
    if (ui::ask_choice(d, "Are you sure? (N/y)", 'N', 'Y', 0, 17) == 0) return;

    ui::title_line(d, false, with_module_word("INITIALIZING %s FILES"));
    initialize_sales_files(m, true);
    ui::press_any_key(d, false);
}

}  // namespace qk
