#include "init/initialize.h"

#include <cstdio>
#include <optional>
#include <string>

#include "frame/data_lock_section.h"
#include "frame/memory_check.h"
#include "frame/record_access.h"
#include "masters/volume_discount.h"
#include "orders/line_free_list.h"
#include "records/commission_history.h"
#include "records/customer.h"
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

// Truncates the record type's file and writes its reserved record 0. The
// buffer is taken from the working memory under the label of the file's own
// working record, where the file has one that is allocated per operation.
template <typename Record>
void write_reserved_record(Module& m, const char* memory_label, const char* message, bool show_messages) {
    std::optional<MemoryBudget::Allocation> buffer;
    if (memory_label != nullptr) buffer.emplace(allocate_working(m, memory_label, Record::size));
    {
        RecordFile<Record> file = create_file<Record>(m);
        // A file that takes no bytes is as lost as one that cannot be made.
        if (!file.write(0, Record::reserved())) open_failed(m, Record::file_name);
    }
    buffer.reset();
    if (show_messages) ui::put_text(m.display, message);
}

// The sales fields of every item point into the files just emptied. The
// sweep stops at the last record a record number can name: a longer file is
// damaged (false), and what lies past that is left as it is rather than
// swept for ever.
bool clear_item_sales_links(Module& m) {
    RecordFile<ItemRecord> file = open_update<ItemRecord>(m);
    const std::int32_t count = file.addressable_count();
    for (std::int32_t n = 0; n < count; ++n) {
        std::optional<ItemRecord> item = file.read(n);
        if (!item) break;
        item->set_first_so_line_link(0);
        item->set_so_link(0);
        item->set_qty_on_sales_orders(0);
        item->set_volume_discount_link(0);
        if (!file.write(n, *item)) open_failed(m, ItemRecord::file_name);
    }
    return file.count() <= count;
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
    write_reserved_record<SalesOrderHeader>(m, "SALES ORDER", "\n\n\r Sales Order File Initialized", show_messages);
    write_reserved_record<SalesOrderLine>(m, nullptr, "\n\n\r Sales Order Line Number File Initialized", show_messages);
    write_reserved_record<NonInventoryRecord>(m, nullptr, "\n\n\r Sales Order NonInventory File Initialized",
                                              show_messages);
    write_reserved_record<SalesOrderHistoryRecord>(m, "SO HISTORY", "\n\n\r Sales Order History File Initialized",
                                                   show_messages);
    write_reserved_record<CustomerRecord>(m, "CUSTOMER NUMBER", "\n\n\r Customer Number File Initialized",
                                          show_messages);
    write_reserved_record<SalespersonRecord>(m, nullptr, "\n\n\r Salesperson File Initialized", show_messages);
    write_reserved_record<VolumeDiscountRecord>(m, volume_discount_memory_name,
                                                "\n\n\r Quantity Discount File Initialized", show_messages);
    write_reserved_record<CommissionHistoryRecord>(m, nullptr, "\n\n\r Commission History File Initialized",
                                                   show_messages);
    write_reserved_record<MarketingAccountRecord>(m, nullptr, "\n\n\r Marketing Account File Initialized",
                                                  show_messages);
    write_reserved_record<SalesTaxRecord>(m, nullptr, "\n\n\r Sale Tax File Initialized ", show_messages);
    write_reserved_record<TermsRecord>(m, nullptr, "\n\n\r Terms File Initialized ", show_messages);

    rebuild_line_free_list(m);

    const bool item_file_whole = clear_item_sales_links(m);
    if (show_messages) ui::put_text(m.display, "\n\n\r Item File Pointers Initialized");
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
