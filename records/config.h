/*
 * Maps two single-record configuration files, the suite's and the accounting module's, onto typed
 * accessors. Each class lists its fields by name, byte offset and type, and its getters and
 * setters find the bytes through that name in the Record base. Setters change the record in
 * memory, so a change reaches the file only when the whole record is written. Names in the table
 * and in the accessors have to match, and offsets can't move without breaking existing files.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "records/record.h"

namespace qk {

// QKCFG.BIN, the suite's configuration: one record of 149 bytes, the whole
// file. Bytes the module does not name are written back exactly as read.
class ConfigRecord : public Record<ConfigRecord, 149> {
public:
    static constexpr const char* file_name = "QKCFG.BIN";
    // Offsets are absolute and the table has gaps: bytes 79-89, 96, 98-129 and 141-148 have no
    // field here. A new field must fit in a gap without overlapping its neighbours; module_dir,
    // for instance, fills 50-76 and the account number starts at 77.
    static constexpr std::array fields{
        Field("company_name", 0, FieldType::text, 18),
        Field("maindir", 18, FieldType::text, 16),
        Field("data_dir", 34, FieldType::text, 16),
        // NUL-terminated, ending before offset 77.
        Field("module_dir", 50, FieldType::text, 27),
        Field("inventory_account_no", 77, FieldType::int16),
        Field("accounting_installed", 90, FieldType::character),
        Field("memory_report", 91, FieldType::character),
        Field("security_user", 92, FieldType::int8),
        Field("price_from_item_file", 93, FieldType::character),
        Field("work_orders_for_so", 94, FieldType::character),
        Field("so_lead_time", 95, FieldType::int8),
        Field("preprinted_so_form", 97, FieldType::character),
        Field("last_commission_close", 130, FieldType::text, 9),
        Field("item_sort_stale", 139, FieldType::uint8),
        Field("items_added", 140, FieldType::uint8),
    };

    // Text getters return a std::string of their own, so changing the result leaves the record as
    // it was. The 18 bytes have room for 17 characters and a closing NUL.
    std::string company_name() const { return text<"company_name">(); }
    void set_company_name(std::string_view v) { set_text<"company_name">(v); }
    std::string maindir() const { return text<"maindir">(); }
    void set_maindir(std::string_view v) { set_text<"maindir">(v); }
    std::string data_dir() const { return text<"data_dir">(); }
    void set_data_dir(std::string_view v) { set_text<"data_dir">(v); }
    std::string module_dir() const { return text<"module_dir">(); }
    void set_module_dir(std::string_view v) { set_text<"module_dir">(v); }
    std::int16_t inventory_account_no() const { return get<"inventory_account_no">(); }
    void set_inventory_account_no(std::int16_t v) { set<"inventory_account_no">(v); }
    // The character itself is returned, not a truth value. A stored 'N' would count as true in a
    // bare if, so callers have to compare with a letter.
    char accounting_installed() const { return get<"accounting_installed">(); }
    void set_accounting_installed(char v) { set<"accounting_installed">(v); }
    char memory_report() const { return get<"memory_report">(); }
    void set_memory_report(char v) { set<"memory_report">(v); }
    std::int8_t security_user() const { return get<"security_user">(); }
    void set_security_user(std::int8_t v) { set<"security_user">(v); }
    char price_from_item_file() const { return get<"price_from_item_file">(); }
    void set_price_from_item_file(char v) { set<"price_from_item_file">(v); }
    char work_orders_for_so() const { return get<"work_orders_for_so">(); }
    void set_work_orders_for_so(char v) { set<"work_orders_for_so">(v); }
    std::int8_t so_lead_time() const { return get<"so_lead_time">(); }
    // One signed byte holds -128 to 127, so a larger lead time doesn't fit; 200 converted to int8
    // becomes -56.
    void set_so_lead_time(std::int8_t v) { set<"so_lead_time">(v); }
    char preprinted_so_form() const { return get<"preprinted_so_form">(); }
    void set_preprinted_so_form(char v) { set<"preprinted_so_form">(v); }
    std::string last_commission_close() const { return text<"last_commission_close">(); }
    void set_last_commission_close(std::string_view v) { set_text<"last_commission_close">(v); }
    std::uint8_t item_sort_stale() const { return get<"item_sort_stale">(); }
    void set_item_sort_stale(std::uint8_t v) { set<"item_sort_stale">(v); }
    std::uint8_t items_added() const { return get<"items_added">(); }
    // An unsigned byte ends at 255: adding one more and converting back gives 0.
    void set_items_added(std::uint8_t v) { set<"items_added">(v); }
};

// QKACCFG.DAT, the accounting module's configuration: one record of 145
// bytes, the whole file.
class AccountingConfigRecord : public Record<AccountingConfigRecord, 145> {
public:
    static constexpr const char* file_name = "QKACCFG.DAT";
    // Just three of the 145 bytes are named: byte 7 and bytes 29-30. The rest belongs to the
    // accounting module's record and has to survive a rewrite.
    static constexpr std::array fields{
        Field("open_invoices", 7, FieldType::character),
        Field("next_invoice_no", 29, FieldType::uint16),
    };

    char open_invoices() const { return get<"open_invoices">(); }
    void set_open_invoices(char v) { set<"open_invoices">(v); }
    // Unsigned, so numbers above 32767 stay positive, up to 65535; reading the same two bytes as
    // int16 would turn 40000 into -25536.
    std::uint16_t next_invoice_no() const { return get<"next_invoice_no">(); }
    void set_next_invoice_no(std::uint16_t v) { set<"next_invoice_no">(v); }
};

}  // namespace qk
