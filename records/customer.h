#pragma once

// The module's master files (customer.h, salesperson.h,
// marketing_account.h, sales_tax.h, terms.h) are flat arrays of fixed-size
// records without a header; record 0 is a reserved record whose key no
// entry can produce, so a record number of 0 means "none" wherever it is
// stored or returned. A record is free (empty or deleted) when its key is
// empty; deleting clears only the key, so records never move and keep
// their number for life.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "records/record.h"

namespace qk {

// QKCU.DAT, 286 bytes. The customer table is sorted on bill_to_name1.
class CustomerRecord : public Record<CustomerRecord, 286> {
public:
    static constexpr const char* file_name = "QKCU.DAT";
    static constexpr std::array fields{
        Field("bill_to_name1", 0, FieldType::text, 26),
        Field("bill_to_name2", 26, FieldType::text, 26),
        Field("bill_to_street", 52, FieldType::text, 26),
        Field("bill_to_city_st", 78, FieldType::text, 21),
        Field("bill_to_zip", 99, FieldType::text, 11),
        Field("bill_to_phone", 110, FieldType::text, 15),
        Field("ship_to_name1", 125, FieldType::text, 26),
        Field("ship_to_name2", 151, FieldType::text, 26),
        Field("ship_to_street", 177, FieldType::text, 26),
        Field("ship_to_city_st", 203, FieldType::text, 21),
        Field("ship_to_zip", 224, FieldType::text, 11),
        Field("ship_to_phone", 235, FieldType::text, 15),
        // 1..9999; 0 = empty record.
        Field("customer_no", 250, FieldType::int16),
        // By salesperson number, not by record number.
        Field("salesperson_no", 252, FieldType::int16),
        // Record number in QKTM.DAT.
        Field("terms_rec", 254, FieldType::int16),
        // Record number in QKST.DAT; 0 = none.
        Field("tax_rec", 256, FieldType::int16),
        // "Y" or "N".
        Field("tax_exempt", 258, FieldType::text, 2),
        Field("finance_charge_pct", 260, FieldType::float32),
        Field("credit_limit", 264, FieldType::float32),
        // Kept by the accounting side; this module only reads it.
        Field("balance", 268, FieldType::float32),
        Field("discount_pct", 272, FieldType::float32),
    };
    // The table is sorted on the text the record starts with.
    static constexpr std::size_t sort_key_width = field_named(fields, "bill_to_name1").width;

    std::string bill_to_name1() const { return text<"bill_to_name1">(); }
    void set_bill_to_name1(std::string_view v) { set_text<"bill_to_name1">(v); }
    std::string bill_to_name2() const { return text<"bill_to_name2">(); }
    void set_bill_to_name2(std::string_view v) { set_text<"bill_to_name2">(v); }
    std::string bill_to_street() const { return text<"bill_to_street">(); }
    void set_bill_to_street(std::string_view v) { set_text<"bill_to_street">(v); }
    std::string bill_to_city_st() const { return text<"bill_to_city_st">(); }
    void set_bill_to_city_st(std::string_view v) { set_text<"bill_to_city_st">(v); }
    std::string bill_to_zip() const { return text<"bill_to_zip">(); }
    void set_bill_to_zip(std::string_view v) { set_text<"bill_to_zip">(v); }
    std::string bill_to_phone() const { return text<"bill_to_phone">(); }
    void set_bill_to_phone(std::string_view v) { set_text<"bill_to_phone">(v); }
    std::string ship_to_name1() const { return text<"ship_to_name1">(); }
    void set_ship_to_name1(std::string_view v) { set_text<"ship_to_name1">(v); }
    std::string ship_to_name2() const { return text<"ship_to_name2">(); }
    void set_ship_to_name2(std::string_view v) { set_text<"ship_to_name2">(v); }
    std::string ship_to_street() const { return text<"ship_to_street">(); }
    void set_ship_to_street(std::string_view v) { set_text<"ship_to_street">(v); }
    std::string ship_to_city_st() const { return text<"ship_to_city_st">(); }
    void set_ship_to_city_st(std::string_view v) { set_text<"ship_to_city_st">(v); }
    std::string ship_to_zip() const { return text<"ship_to_zip">(); }
    void set_ship_to_zip(std::string_view v) { set_text<"ship_to_zip">(v); }
    std::string ship_to_phone() const { return text<"ship_to_phone">(); }
    void set_ship_to_phone(std::string_view v) { set_text<"ship_to_phone">(v); }
    std::int16_t customer_no() const { return get<"customer_no">(); }
    void set_customer_no(std::int16_t v) { set<"customer_no">(v); }
    std::int16_t salesperson_no() const { return get<"salesperson_no">(); }
    void set_salesperson_no(std::int16_t v) { set<"salesperson_no">(v); }
    std::int16_t terms_rec() const { return get<"terms_rec">(); }
    void set_terms_rec(std::int16_t v) { set<"terms_rec">(v); }
    std::int16_t tax_rec() const { return get<"tax_rec">(); }
    void set_tax_rec(std::int16_t v) { set<"tax_rec">(v); }
    std::string tax_exempt() const { return text<"tax_exempt">(); }
    void set_tax_exempt(std::string_view v) { set_text<"tax_exempt">(v); }
    float finance_charge_pct() const { return get<"finance_charge_pct">(); }
    void set_finance_charge_pct(float v) { set<"finance_charge_pct">(v); }
    float credit_limit() const { return get<"credit_limit">(); }
    void set_credit_limit(float v) { set<"credit_limit">(v); }
    float balance() const { return get<"balance">(); }
    void set_balance(float v) { set<"balance">(v); }
    float discount_pct() const { return get<"discount_pct">(); }
    void set_discount_pct(float v) { set<"discount_pct">(v); }

    bool is_free() const { return customer_no() == 0; }

    static CustomerRecord reserved() {
        CustomerRecord r;
        r.set_customer_no(10000);
        r.set_bill_to_name1("E234567890123456789012345");
        r.set_ship_to_name1("A234567890123456789012345");
        return r;
    }
};

}  // namespace qk
