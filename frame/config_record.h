/*
 * Typed access to three binary file records, working straight on their bytes at fixed offsets. A
 * set method changes memory only; the functions of config_files.cpp read the files into the Module
 * and write the configuration and accounting records back. The offsets and lengths are the file
 * format itself, so changing one would misread files already on disk. A new field has to go into
 * bytes that no other field uses.
 */
#pragma once

#include "platform/record.h"

namespace qk {

// QKCFG.BIN, the suite's configuration: one record of 149 bytes. Bytes the
// module does not name are written back exactly as read.
class ConfigRecord : public RecordBytes<149> {
public:
    std::string company_name() const { return text(0, 18); }
    // load_config copies the name to the display when it reads the file, so a later change here
    // does not reach the display by itself.
    void set_company_name(std::string_view v) { set_text(0, 18, v); }
    std::string maindir() const { return text(18, 16); }
    // save_config_from_data_directory enters this directory to write the file, so a wrong value
    // makes that save fail.
    void set_maindir(std::string_view v) { set_text(18, 16, v); }
    std::string data_dir() const { return text(34, 16); }
    void set_data_dir(std::string_view v) { set_text(34, 16, v); }
    // NUL-terminated, ending before offset 77.
    std::string module_dir() const { return text(50, 27); }
    void set_module_dir(std::string_view v) { set_text(50, 27, v); }
    std::int16_t inventory_account_no() const { return i16(77); }
    // Takes bytes 77 and 78, directly after module_dir, which fills 50 to 76.
    void set_inventory_account_no(std::int16_t v) { set_i16(77, v); }
    char accounting_installed() const { return ch(90); }
    void set_accounting_installed(char v) { set_ch(90, v); }
    char memory_report() const { return ch(91); }
    void set_memory_report(char v) { set_ch(91, v); }
    std::int8_t security_user() const { return i8(92); }
    void set_security_user(std::int8_t v) { set_i8(92, v); }
    char price_from_item_file() const { return ch(93); }
    void set_price_from_item_file(char v) { set_ch(93, v); }
    char work_orders_for_so() const { return ch(94); }
    void set_work_orders_for_so(char v) { set_ch(94, v); }
    std::int8_t so_lead_time() const { return i8(95); }
    // One signed byte, so the range is -128 to 127.
    void set_so_lead_time(std::int8_t v) { set_i8(95, v); }
    char preprinted_so_form() const { return ch(97); }
    void set_preprinted_so_form(char v) { set_ch(97, v); }
    std::string last_commission_close() const { return text(130, 9); }
    // Fills bytes 130 to 138; a longer field would run into item_sort_stale at 139.
    void set_last_commission_close(std::string_view v) { set_text(130, 9, v); }
    std::uint8_t item_sort_stale() const { return u8(139); }
    void set_item_sort_stale(std::uint8_t v) { set_u8(139, v); }
    std::uint8_t items_added() const { return u8(140); }
    void set_items_added(std::uint8_t v) { set_u8(140, v); }
};
static_assert(ConfigRecord::size == 149);

// One user's record of QKSECU.DAT, 134 bytes; record n starts at n * 134.
class SecurityRecord : public RecordBytes<134> {
public:
    static constexpr int option_count = 100;
    // The range is tested before the byte is read, so a number outside 0 to 99 counts as not
    // allowed. Any nonzero flag allows the option: option 5 looks at byte 37.
    bool option_allowed(int option) const { return option >= 0 && option < option_count && u8(32 + option) != 0; }
    // No range test here or in set_option_flag: the caller keeps option within 0 to 99.
    std::uint8_t option_flag(int option) const { return u8(32 + option); }
    void set_option_flag(int option, std::uint8_t v) { set_u8(32 + option, v); }
    void allow_all() {
        // Sets bytes 32 to 131 and leaves the rest of the record as it was.
        for (int i = 0; i < option_count; ++i) set_option_flag(i, 1);
    }
};
// The size is also the step between users: user 3 starts at byte 402.
static_assert(SecurityRecord::size == 134);

// QKACCFG.DAT, the accounting module's configuration: one record of 145 bytes.
class AccountingConfigRecord : public RecordBytes<145> {
public:
    char open_invoices() const { return ch(7); }
    void set_open_invoices(char v) { set_ch(7, v); }
    // Unsigned, 0 to 65535. It reads 0 when the file was missing, because the record is then all
    // zero.
    std::uint16_t next_invoice_no() const { return u16(29); }
    void set_next_invoice_no(std::uint16_t v) { set_u16(29, v); }
};
static_assert(AccountingConfigRecord::size == 145);

}  // namespace qk
