#include "entry/record_entry.h"

#include <cstdio>
#include <optional>
#include <string>

#include "entry/entry_checks.h"
#include "masters/master_entry.h"
#include "masters/volume_discount_screens.h"
#include "orders/order_chains.h"
#include "orders/sales_order_files.h"
#include "ui/input.h"
#include "ui/screen_layer.h"

namespace qk::entry {

namespace {

std::string numbered_title(const char* heading, int number) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%s %d", heading, number);
    return buffer;
}

std::string coded_title(const char* heading, std::string_view code) {
    return std::string(heading) + "  " + std::string(code);
}

// What a set-up decided: go on to the form, or end the entry with a result.
struct SetUp {
    bool show_form = true;
    std::int16_t result = 0;
};
constexpr SetUp show_form{};
constexpr SetUp finish(std::int16_t result) { return {false, result}; }

// What the driver does after a check: store and go on, show the form again,
// or end the entry.
enum class Next { next_record, show_again, finish };
struct AfterCheck {
    Next next;
    std::int16_t result = 0;
};

class Driver {
public:
    Driver(Module& m, EntryContext& c, std::int16_t subject, EntryKind kind)
        : m_(m), d_(m.display), c_(c), subject_(subject), kind_(kind), adding_(subject != 0),
          limit_(field_count(kind) + 1) {}

    std::int16_t run() {
        if (!kind_available()) return 0;
        if (kind_ == EntryKind::line_add_entry) clear_error_marks(c_.forms.line, line_field_count);
        const std::span<FieldDescriptor> table = c_.forms.table(kind_);
        const bool header_form = kind_ == EntryKind::order_header_entry;
        const CustomerDefaultsHook hook = [this](int form_kind, int field, std::string_view text) {
            customer_defaults_hook(m_, c_, form_kind, field, text);
        };
        int r = 0;
        bool first_setup = true;
        for (;;) {
            const SetUp s = set_up(r == 0, first_setup);
            first_setup = false;
            if (!s.show_form) return s.result;
            const FormExit exit = edit_form_pages(d_, lowest_, limit_, title_, table, r,
                                                  header_form ? order_header_form_kind : 0,
                                                  header_form ? hook : CustomerDefaultsHook{});
            if (exit == FormExit::escape) return 1;
            const int check = run_check();
            const AfterCheck after = store(check);
            switch (after.next) {
            case Next::finish: return after.result;
            case Next::next_record: r = 0; break;
            case Next::show_again: r = check == 0 ? 1 : check; break;
            }
        }
    }

private:
    // The kinds whose checks come with other operations need them plugged in.
    bool kind_available() const {
        const EntryPlugins& p = c_.plugins;
        switch (kind_) {
        case EntryKind::order_header_entry: return adding_ || static_cast<bool>(p.choose_order);
        case EntryKind::line_add_entry: return static_cast<bool>(p.check_line_add);
        case EntryKind::line_change_entry: return p.choose_line && p.check_line_change;
        case EntryKind::booking_selection_entry: return static_cast<bool>(p.check_booking_limits);
        case EntryKind::commission_selection_entry: return static_cast<bool>(p.check_commission_limits);
        default: return true;
        }
    }

    // The key of an existing record is never edited.
    void key_locked_on_change() {
        lowest_ = adding_ ? 1 : 2;
    }

    SetUp set_up(bool fresh, bool first_setup) {
        switch (kind_) {
        case EntryKind::customer_entry: return set_up_customer(fresh);
        case EntryKind::order_header_entry: return set_up_header(fresh);
        case EntryKind::line_add_entry: return set_up_line_add(fresh, first_setup);
        case EntryKind::salesperson_entry: return set_up_salesperson(fresh);
        case EntryKind::volume_discount_entry: return set_up_volume_discount(fresh);
        case EntryKind::line_change_entry: return set_up_line_change(fresh);
        case EntryKind::booking_selection_entry: return set_up_selection(fresh, "BOOKING LIMITATIONS");
        case EntryKind::commission_selection_entry:
            return set_up_selection(fresh, "COMMISSION HISTORY LIMITATIONS");
        case EntryKind::account_entry: return set_up_account(fresh);
        case EntryKind::sales_tax_entry: return set_up_sales_tax(fresh);
        case EntryKind::terms_entry: return set_up_terms(fresh);
        }
        return finish(0);
    }

    SetUp set_up_customer(bool fresh) {
        key_locked_on_change();
        if (!fresh) return show_form;
        if (adding_) {
            title_ = "ADD CUSTOMER NUMBER";
            c_.forms.customer[customer_field::number].set_value("");
            c_.customer().clear();
        } else {
            ui::title_line(d_, false, "CHANGE CUSTOMER NUMBER");
            const MasterEntry<CustomerRecord> e = enter_customer_number(m_);
            if (e.rec == 0) return finish(0);
            c_.customer() = e.record;
            c_.chosen_rec = e.rec;
            title_ = numbered_title("CHANGE CUSTOMER NUMBER", c_.customer().customer_no());
        }
        load_customer_form(m_, c_, adding_);
        return show_form;
    }

    SetUp set_up_salesperson(bool fresh) {
        key_locked_on_change();
        if (!fresh) return show_form;
        if (adding_) {
            title_ = "ADD SALES PERSON NUMBER";
            c_.forms.salesperson[1].set_value("");
            c_.salesperson.clear();
        } else {
            ui::title_line(d_, false, "CHANGE SALES PERSON NUMBER");
            const MasterEntry<SalespersonRecord> e = enter_salesperson_number(m_);
            if (e.rec == 0) return finish(0);
            c_.salesperson = e.record;
            c_.chosen_rec = e.rec;
            title_ = numbered_title("CHANGE SALES PERSON NUMBER", c_.salesperson.salesperson_no());
        }
        load_salesperson_form(c_);
        return show_form;
    }

    SetUp set_up_account(bool fresh) {
        key_locked_on_change();
        if (!fresh) return show_form;
        if (adding_) {
            title_ = "ADD ACCOUNT NUMBER";
            c_.forms.account[1].set_value("");
            c_.account.clear();
        } else {
            ui::title_line(d_, false, "CHANGE ACCOUNT NUMBER");
            const auto e = enter_master_code<MarketingAccountRecord>(m_, "\n\r Change Account number");
            if (e.rec == 0) return finish(0);
            c_.account = e.record;
            c_.chosen_rec = e.rec;
            title_ = numbered_title("CHANGE ACCOUNT NUMBER", e.number);
        }
        load_account_form(c_);
        return show_form;
    }

    SetUp set_up_sales_tax(bool fresh) {
        key_locked_on_change();
        if (!fresh) return show_form;
        if (adding_) {
            title_ = "ADD SALES TAX CODE";
            c_.sales_tax.clear();
        } else {
            ui::title_line(d_, false, "CHANGE SALES TAX CODE");
            const auto e = enter_master_code<SalesTaxRecord>(m_, "\n\r Change Sales Tax");
            if (e.rec == 0) return finish(0);
            c_.sales_tax = e.record;
            c_.chosen_rec = e.rec;
            title_ = coded_title("CHANGE SALES TAX CODE", c_.sales_tax.tax_code());
        }
        load_sales_tax_form(c_);
        return show_form;
    }

    SetUp set_up_terms(bool fresh) {
        key_locked_on_change();
        if (!fresh) return show_form;
        if (adding_) {
            title_ = "ADD TERMS CODE";
            c_.terms.clear();
        } else {
            ui::title_line(d_, false, "CHANGE TERMS CODE");
            const auto e = enter_master_code<TermsRecord>(m_, "\n\r Change Terms Code");
            if (e.rec == 0) return finish(0);
            c_.terms = e.record;
            c_.chosen_rec = e.rec;
            title_ = coded_title("CHANGE TERMS CODE", c_.terms.terms_code());
        }
        load_terms_form(c_);
        return show_form;
    }

    SetUp set_up_header(bool fresh) {
        limit_ = adding_ ? 14 : 17;
        if (!fresh) return show_form;
        if (adding_) {
            c_.chosen_rec = subject_;
            title_ = coded_title("OPEN SALES ORDER", c_.header().so_no());
        } else {
            ui::title_line(d_, false, "CHANGE SALES ORDER");
            for (;;) {
                const std::int16_t rec = c_.plugins.choose_order(m_, c_);
                if (rec == 0) return finish(0);
                if (c_.header().status() > status_value(SalesOrderStatus::open)) {
                    ui::put_text(d_, "    Shipped Sales Orders cannot be changed.");
                    continue;
                }
                c_.chosen_rec = rec;
                break;
            }
            title_ = coded_title("CHANGE SALES ORDER", c_.number_text);
        }
        load_order_header_form(m_, c_, adding_);
        return show_form;
    }

    SetUp set_up_line_add(bool fresh, bool first_setup) {
        SalesOrderHeader& header = c_.header();
        const bool inventory_order = header.inventory_so() == 'Y';
        lowest_ = inventory_order ? 1 : 2;
        if (first_setup) c_.line_count = count_lines(m_, header);
        if (c_.line_count > 24) {
            ui::title_line(d_, false, "ADD LINE TO SO");
            ui::put_text(d_, "\n\n\r This SO has 25 Lines, the maximum.");
            ui::press_any_key(d_, false);
            return finish(0);
        }
        if (!fresh) return show_form;
        LineForm& form = c_.forms.line;
        clear_values(form, 1, line_field_count);
        form[line_field::discount_applies].set_value("Y");
        title_ = "ADD S/O LINE: " + header.so_no();
        limit_ = 7;
        if (inventory_order) {
            form[line_field::inventory_item].set_value("Y");
            if (m_.config.price_from_item_file() == 'Y') limit_ = 6;
        }
        form[line_field::item_number].set_prompt(" Line# " + std::to_string(c_.line_count + 1) + ", Item Number");
        c_.line().clear();
        c_.line().set_so_rec(subject_);
        return show_form;
    }

    SetUp set_up_line_change(bool fresh) {
        lowest_ = 4;
        if (!fresh) return show_form;
        title_ = "CHANGE S/O LINE: " + c_.header().so_no();
        ui::title_line(d_, false, title_);
        const std::int16_t rec = c_.plugins.choose_line(m_, c_);
        if (rec == 0) return finish(0);
        c_.chosen_rec = rec;
        load_line_change_form(m_, c_);
        return show_form;
    }

    SetUp set_up_selection(bool fresh, const char* title) {
        if (!fresh) return show_form;
        title_ = title;
        ui::title_line(d_, false, title_);
        std::span<FieldDescriptor> form = c_.forms.table(kind_);
        clear_values(form, 0, selection_field_count);
        clear_error_marks(form, selection_field_count);
        return show_form;
    }

    SetUp set_up_volume_discount(bool fresh) {
        if (!fresh) return show_form;
        // The form's prompts are built with the module; a context that never
        // had them gets them now.
        if (c_.forms.volume_discount[1].width == 0) c_.forms.volume_discount = volume_discount_form();
        VolumeDiscountEntry& e = volume_discount_entry();
        if (!volume_discount_setup(m_, e, c_.forms.volume_discount)) return finish(0);
        title_ = e.title;
        return show_form;
    }

    VolumeDiscountEntry& volume_discount_entry() {
        if (c_.volume_discount) return *c_.volume_discount;
        if (!own_volume_discount_) own_volume_discount_.emplace(m_, adding_);
        return *own_volume_discount_;
    }

    int run_check() {
        switch (kind_) {
        case EntryKind::customer_entry: return check_customer_form(m_, c_, adding_);
        case EntryKind::order_header_entry: return check_order_header_form(m_, c_, adding_);
        case EntryKind::line_add_entry: {
            const LineAddCheck check = c_.plugins.check_line_add(m_, c_);
            line_item_rec_ = check.item_rec;
            return check.result;
        }
        case EntryKind::salesperson_entry: return check_salesperson_form(m_, c_, adding_);
        case EntryKind::volume_discount_entry:
            return check_volume_discount_form(c_.forms.volume_discount, volume_discount_entry().table);
        case EntryKind::line_change_entry: return c_.plugins.check_line_change(m_, c_);
        case EntryKind::booking_selection_entry: return c_.plugins.check_booking_limits(m_, c_);
        case EntryKind::commission_selection_entry: return c_.plugins.check_commission_limits(m_, c_);
        case EntryKind::account_entry: return check_account_form(m_, c_, adding_);
        case EntryKind::sales_tax_entry: return check_sales_tax_form(m_, c_, adding_);
        case EntryKind::terms_entry: return check_terms_form(m_, c_, adding_);
        }
        return -1;
    }

    template <typename Record>
    AfterCheck store_master(int check, const Record& record) {
        if (check < 0) return {Next::finish, 0};
        if (check > 0) return {Next::show_again};
        write_master_record(m_, adding_ ? 0 : c_.chosen_rec, record);
        return {Next::next_record};
    }

    AfterCheck store(int check) {
        switch (kind_) {
        case EntryKind::customer_entry: return store_master(check, c_.customer());
        case EntryKind::salesperson_entry: return store_master(check, c_.salesperson);
        case EntryKind::account_entry: return store_master(check, c_.account);
        case EntryKind::sales_tax_entry: return store_master(check, c_.sales_tax);
        case EntryKind::terms_entry: return store_master(check, c_.terms);
        case EntryKind::order_header_entry: {
            if (check < 0) return {Next::finish, 1};
            if (check > 0) return {Next::show_again};
            write_so_header(m_, c_.chosen_rec, c_.header());
            if (adding_) return {Next::finish, 0};
            if (c_.plugins.update_order) c_.plugins.update_order(m_, c_, c_.chosen_rec);
            return {Next::next_record};
        }
        case EntryKind::line_add_entry: {
            if (check < 0) return {Next::finish, 0};
            if (check > 0) return {Next::show_again};
            if (line_item_rec_ != 0)
                append_line(m_, subject_, c_.header(), line_item_rec_, c_.item(), c_.line());
            else
                append_line(m_, subject_, c_.header(), c_.line());
            ++c_.line_count;
            return {Next::next_record};
        }
        case EntryKind::line_change_entry: {
            if (check != 0) return {Next::show_again};
            write_line(m_, c_.chosen_rec, c_.line());
            return {Next::next_record};
        }
        case EntryKind::volume_discount_entry: {
            if (check != 0) return {Next::show_again};
            store_volume_discount(m_, volume_discount_entry());
            return {Next::next_record};
        }
        case EntryKind::booking_selection_entry:
        case EntryKind::commission_selection_entry:
            if (check < 2) return {Next::finish, static_cast<std::int16_t>(check)};
            return {Next::show_again};
        }
        return {Next::finish, 0};
    }

    Module& m_;
    ui::Display& d_;
    EntryContext& c_;
    const std::int16_t subject_;
    const EntryKind kind_;
    const bool adding_;
    int lowest_ = 1;
    int limit_;
    std::string title_;
    std::int16_t line_item_rec_ = 0;
    std::optional<VolumeDiscountEntry> own_volume_discount_;
};

}  // namespace

std::int16_t enter_record(Module& m, EntryContext& context, std::int16_t subject, EntryKind kind) {
    return Driver(m, context, subject, kind).run();
}

}  // namespace qk::entry
