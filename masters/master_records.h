#pragma once

// The module's five master files. Every file is a flat array of fixed-size
// records without a header; record 0 is a reserved record whose key no entry
// can produce, so a record number of 0 means "none" wherever it is stored
// or returned. A record is empty (free or deleted) when its key is empty;
// deleting clears only the key, so records never move and keep their
// number for life.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/record.h"

namespace qk {

// QKCU.DAT, 286 bytes. The customer table is sorted on bill_to_name1.
class CustomerRecord : public RecordBytes<286> {
public:
    static constexpr std::size_t name_width = 26;
    static constexpr std::size_t city_st_width = 21;
    static constexpr std::size_t zip_width = 11;
    static constexpr std::size_t phone_width = 15;
    // The ship-to name, name 2, street and city start this far apart; the
    // entry screen copies the bill-to block over in a loop on it.
    static constexpr std::size_t ship_to_stride = 26;

    std::string bill_to_name1() const { return text(0, name_width); }
    void set_bill_to_name1(std::string_view v) { set_text(0, name_width, v); }
    std::string bill_to_name2() const { return text(26, name_width); }
    void set_bill_to_name2(std::string_view v) { set_text(26, name_width, v); }
    std::string bill_to_street() const { return text(52, name_width); }
    void set_bill_to_street(std::string_view v) { set_text(52, name_width, v); }
    std::string bill_to_city_st() const { return text(78, city_st_width); }
    void set_bill_to_city_st(std::string_view v) { set_text(78, city_st_width, v); }
    std::string bill_to_zip() const { return text(99, zip_width); }
    void set_bill_to_zip(std::string_view v) { set_text(99, zip_width, v); }
    std::string bill_to_phone() const { return text(110, phone_width); }
    void set_bill_to_phone(std::string_view v) { set_text(110, phone_width, v); }
    std::string ship_to_name1() const { return text(125, name_width); }
    void set_ship_to_name1(std::string_view v) { set_text(125, name_width, v); }
    std::string ship_to_name2() const { return text(151, name_width); }
    void set_ship_to_name2(std::string_view v) { set_text(151, name_width, v); }
    std::string ship_to_street() const { return text(177, name_width); }
    void set_ship_to_street(std::string_view v) { set_text(177, name_width, v); }
    std::string ship_to_city_st() const { return text(203, city_st_width); }
    void set_ship_to_city_st(std::string_view v) { set_text(203, city_st_width, v); }
    std::string ship_to_zip() const { return text(224, zip_width); }
    void set_ship_to_zip(std::string_view v) { set_text(224, zip_width, v); }
    std::string ship_to_phone() const { return text(235, phone_width); }
    void set_ship_to_phone(std::string_view v) { set_text(235, phone_width, v); }
    // 1..9999; 0 = empty record.
    std::int16_t customer_no() const { return i16(250); }
    void set_customer_no(std::int16_t v) { set_i16(250, v); }
    // By salesperson number, not by record number.
    std::int16_t salesperson_no() const { return i16(252); }
    void set_salesperson_no(std::int16_t v) { set_i16(252, v); }
    // Record number in QKTM.DAT.
    std::int16_t terms_rec() const { return i16(254); }
    void set_terms_rec(std::int16_t v) { set_i16(254, v); }
    // Record number in QKST.DAT; 0 = none.
    std::int16_t tax_rec() const { return i16(256); }
    void set_tax_rec(std::int16_t v) { set_i16(256, v); }
    // "Y" or "N".
    std::string tax_exempt() const { return text(258, 2); }
    void set_tax_exempt(std::string_view v) { set_text(258, 2, v); }
    float finance_charge_pct() const { return f32(260); }
    void set_finance_charge_pct(float v) { set_f32(260, v); }
    float credit_limit() const { return f32(264); }
    void set_credit_limit(float v) { set_f32(264, v); }
    // Kept by the accounting side; this module only reads it.
    float balance() const { return f32(268); }
    void set_balance(float v) { set_f32(268, v); }
    float discount_pct() const { return f32(272); }
    void set_discount_pct(float v) { set_f32(272, v); }

    bool empty() const { return customer_no() == 0; }
    // The bytes the table is sorted on (bill_to_name1 from offset 0).
    static constexpr std::size_t sort_key_width = name_width;

    static CustomerRecord record_zero() {
        CustomerRecord r;
        r.set_customer_no(10000);
        r.set_bill_to_name1("E234567890123456789012345");
        r.set_ship_to_name1("A234567890123456789012345");
        return r;
    }
};
static_assert(CustomerRecord::size == 286);

// QKSP.DAT, 82 bytes. The salesperson table is sorted on last_name.
class SalespersonRecord : public RecordBytes<82> {
public:
    std::string last_name() const { return text(0, 16); }
    void set_last_name(std::string_view v) { set_text(0, 16, v); }
    // 1..9999; 0 = empty record.
    std::int16_t salesperson_no() const { return i16(16); }
    void set_salesperson_no(std::int16_t v) { set_i16(16, v); }
    std::string first_name() const { return text(18, 11); }
    void set_first_name(std::string_view v) { set_text(18, 11, v); }
    std::int16_t clock_no() const { return i16(29); }
    void set_clock_no(std::int16_t v) { set_i16(29, v); }
    std::int16_t region() const { return i16(31); }
    void set_region(std::int16_t v) { set_i16(31, v); }
    // Current commission period.
    float bookings() const { return f32(33); }
    void set_bookings(float v) { set_f32(33, v); }
    float shipments() const { return f32(37); }
    void set_shipments(float v) { set_f32(37, v); }
    float booking_rate() const { return f32(41); }
    void set_booking_rate(float v) { set_f32(41, v); }
    float shipping_rate() const { return f32(45); }
    void set_shipping_rate(float v) { set_f32(45, v); }
    float commission() const { return f32(49); }
    void set_commission(float v) { set_f32(49, v); }
    // Shop day of the last booking or shipment credited.
    std::int16_t last_activity_day() const { return i16(53); }
    void set_last_activity_day(std::int16_t v) { set_i16(53, v); }
    // The record's own number: set in every loaded table, stored in the
    // file only when commissions are closed.
    std::int16_t self_rec() const { return i16(55); }
    void set_self_rec(std::int16_t v) { set_i16(55, v); }

    // bookings x booking rate + shipments x shipping rate, rates in percent.
    void recompute_commission() {
        // In double precision, stored as float32.
        const double commission = static_cast<double>(bookings()) * booking_rate() / 100 +
                                  static_cast<double>(shipments()) * shipping_rate() / 100;
        set_commission(static_cast<float>(commission));
    }

    bool empty() const { return salesperson_no() == 0; }
    static constexpr std::size_t sort_key_width = 16;

    static SalespersonRecord record_zero() {
        SalespersonRecord r;
        r.set_last_name("A23456789012345");
        r.set_salesperson_no(10000);
        r.set_first_name("A234567890");
        r.set_clock_no(9999);
        r.set_region(9999);
        return r;
    }
};
static_assert(SalespersonRecord::size == 82);

// QKSAC.DAT, 53 bytes. The table is sorted numerically on account_no.
class MarketingAccountRecord : public RecordBytes<53> {
public:
    // 1..999; 0 = empty record.
    std::int16_t account_no() const { return i16(0); }
    void set_account_no(std::int16_t v) { set_i16(0, v); }
    std::string description() const { return text(2, 26); }
    void set_description(std::string_view v) { set_text(2, 26, v); }

    bool empty() const { return account_no() == 0; }

    static MarketingAccountRecord record_zero() {
        MarketingAccountRecord r;
        r.set_account_no(9999);
        r.set_description("A234567890123456789012345");
        return r;
    }
};
static_assert(MarketingAccountRecord::size == 53);

// QKST.DAT, 24 bytes. The table is sorted on tax_code.
class SalesTaxRecord : public RecordBytes<24> {
public:
    // A state code of up to 3 characters; first byte 0 = empty record.
    std::string tax_code() const { return text(0, 4); }
    void set_tax_code(std::string_view v) { set_text(0, 4, v); }
    std::string description() const { return text(4, 16); }
    void set_description(std::string_view v) { set_text(4, 16, v); }
    // Percent.
    float tax_rate() const { return f32(20); }
    void set_tax_rate(float v) { set_f32(20, v); }

    bool empty() const { return u8(0) == 0; }
    static constexpr std::size_t sort_key_width = 4;

    // Byte 1 leads the code, which no entry accepts.
    static SalesTaxRecord record_zero() {
        SalesTaxRecord r;
        r.set_tax_code("\x01" "A");
        return r;
    }
};
static_assert(SalesTaxRecord::size == 24);

// QKTM.DAT, 26 bytes. The table is sorted on terms_code.
class TermsRecord : public RecordBytes<26> {
public:
    // One character; first byte 0 = empty record.
    std::string terms_code() const { return text(0, 2); }
    void set_terms_code(std::string_view v) { set_text(0, 2, v); }
    std::string description() const { return text(2, 16); }
    void set_description(std::string_view v) { set_text(2, 16, v); }
    std::int16_t net_days() const { return i16(18); }
    void set_net_days(std::int16_t v) { set_i16(18, v); }
    std::int16_t discount_days() const { return i16(20); }
    void set_discount_days(std::int16_t v) { set_i16(20, v); }
    // Prompt-payment discount, percent.
    float discount_pct() const { return f32(22); }
    void set_discount_pct(float v) { set_f32(22, v); }

    bool empty() const { return u8(0) == 0; }
    static constexpr std::size_t sort_key_width = 2;

    static TermsRecord record_zero() {
        TermsRecord r;
        r.set_terms_code("\x01");
        return r;
    }
};
static_assert(TermsRecord::size == 26);

}  // namespace qk
