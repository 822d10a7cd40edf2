#pragma once

// The one access layer for the master files (and for searching invoice
// headers by terms). It is table driven: each kind has its record type,
// whose file it is, and its memory label. A search returns the record it
// found with its number; a read leaves its record in the caller's current
// record, a write writes it from there. An operation given the OpenFiles
// of the menu operation uses the file that is open there (opening it the
// first time); one given only the module opens its file and closes it
// before it returns.

#include <array>
#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "frame/module.h"
#include "frame/open_files.h"
#include "frame/write_refusal.h"
#include "platform/memory_budget.h"
#include "records/customer.h"
#include "records/invoice.h"
#include "records/marketing_account.h"
#include "records/sales_tax.h"
#include "records/salesperson.h"
#include "records/terms.h"

namespace qk {

enum class MasterKind : int {
    sales_tax = 0,
    terms = 1,
    customer = 2,
    salesperson = 3,
    marketing_account = 4,
    invoice = 5,
};

struct MasterKindInfo {
    MasterKind kind;
    const char* file_name;  // the record type's
    std::size_t record_size;
    // The name a table or working area of the kind is allocated under;
    // empty for invoices, of which no table is loaded.
    const char* label;
};

inline constexpr std::array<MasterKindInfo, 6> master_kind_table{{
    {MasterKind::sales_tax, SalesTaxRecord::file_name, SalesTaxRecord::size, "SALES TAX"},
    {MasterKind::terms, TermsRecord::file_name, TermsRecord::size, "INVOICE TERMS"},
    {MasterKind::customer, CustomerRecord::file_name, CustomerRecord::size, "CUSTOMER"},
    {MasterKind::salesperson, SalespersonRecord::file_name, SalespersonRecord::size, "SALESPERSON"},
    {MasterKind::marketing_account, MarketingAccountRecord::file_name, MarketingAccountRecord::size,
     "MARKETING ACCOUNT"},
    {MasterKind::invoice, InvoiceHeader::file_name, InvoiceHeader::size, ""},
}};

constexpr const MasterKindInfo& master_kind_info(MasterKind kind) {
    return master_kind_table[static_cast<std::size_t>(kind)];
}

// The kind of each record type.
template <typename Record>
struct MasterKindOf;
template <>
struct MasterKindOf<SalesTaxRecord> : std::integral_constant<MasterKind, MasterKind::sales_tax> {};
template <>
struct MasterKindOf<TermsRecord> : std::integral_constant<MasterKind, MasterKind::terms> {};
template <>
struct MasterKindOf<CustomerRecord> : std::integral_constant<MasterKind, MasterKind::customer> {};
template <>
struct MasterKindOf<SalespersonRecord> : std::integral_constant<MasterKind, MasterKind::salesperson> {};
template <>
struct MasterKindOf<MarketingAccountRecord> : std::integral_constant<MasterKind, MasterKind::marketing_account> {};
template <>
struct MasterKindOf<InvoiceHeader> : std::integral_constant<MasterKind, MasterKind::invoice> {};

template <typename Record>
inline constexpr MasterKind master_kind_of = MasterKindOf<Record>::value;

// The search modes of find_master_record. The first five find a record by
// its own key; the others find the first record that refers to a given
// record (the reference checks before a delete).
enum class MasterSearch : int {
    tax_code = 0,           // sales tax record, by tax_code (key text)
    terms_code = 1,         // terms record, by terms_code (key text)
    customer_no = 2,        // customer, by customer_no (key number)
    salesperson_no = 3,     // salesperson, by salesperson_no
    account_no = 4,         // marketing account, by account_no
    customer_tax_rec = 6,   // customer, by tax_rec
    customer_terms_rec = 7, // customer, by terms_rec
    invoice_terms_rec = 8,  // invoice header (QKINV.DAT), by terms_rec
};

// The kind whose file a mode scans.
constexpr MasterKind search_kind(MasterSearch mode) {
    switch (mode) {
    case MasterSearch::tax_code: return MasterKind::sales_tax;
    case MasterSearch::terms_code: return MasterKind::terms;
    case MasterSearch::salesperson_no: return MasterKind::salesperson;
    case MasterSearch::account_no: return MasterKind::marketing_account;
    case MasterSearch::invoice_terms_rec: return MasterKind::invoice;
    default: return MasterKind::customer;
    }
}

// Scans the kind's file from record 1 (record 0 is reserved and its number
// means "not found") for the first record that passes the mode's test and
// returns it with its number, or nothing when none does. Text keys must
// equal the whole code; an empty key (no text for a code mode, 0 for a
// number mode) finds nothing without reading the file, and an empty record
// never matches. A mode of another kind finds nothing.
template <typename Record>
std::optional<Found<Record>> find_master(OpenFiles& files, MasterSearch mode, std::string_view key_text,
                                         std::int32_t key_number);
template <typename Record>
std::optional<Found<Record>> find_master(Module& m, MasterSearch mode, std::string_view key_text,
                                         std::int32_t key_number) {
    OpenFiles files(m);
    return find_master<Record>(files, mode, key_text, key_number);
}

// The same search when only the record number matters (a field check):
// the record number, or 0 when nothing matched.
std::int16_t find_master_record(Module& m, MasterSearch mode, std::string_view key_text, std::int32_t key_number);

// Record 0 gives an all-zero current record (the file is not opened); a
// number beyond the end of the file leaves the current record unchanged.
// Returns the record number. The file is opened for reading and writing,
// as every read of a master record does.
template <typename Record>
std::int16_t read_master_record(OpenFiles& files, std::int32_t rec, Record& current);
template <typename Record>
std::int16_t read_master_record(Module& m, std::int32_t rec, Record& current) {
    OpenFiles files(m);
    return read_master_record(files, rec, current);
}

// Writes the current record at rec; rec 0 is a new record, which goes into
// the first empty record of the file or, once a search of this run has
// found none, at the end. Returns the record number written, or 0 when
// nothing was written (a full file, a failed write: the user is told).
template <typename Record>
std::int16_t write_master_record(Module& m, std::int32_t rec, const Record& current);
// The same write without a word on the screen, for the locked sections:
// the record number written, or the refusal to tell once the lock is
// given back.
template <typename Record>
Written store_master_record(Module& m, std::int32_t rec, const Record& current);

// The live records of a file without record 0, sorted: sales tax and terms
// codes, customers by bill_to_name1, salespersons by last_name (each with
// self_rec set to its record number), marketing accounts by account_no;
// equal keys stay in file order. The table's working memory is held until
// the table goes. The records stay where the file had them; the table
// walks them through the sorted order.
template <typename Record>
class MasterTable {
public:
    class iterator {
    public:
        using value_type = Record;
        using difference_type = std::ptrdiff_t;
        iterator() = default;
        iterator(const MasterTable* table, std::size_t i) : table_(table), i_(i) {}
        const Record& operator*() const { return (*table_)[i_]; }
        const Record* operator->() const { return &(*table_)[i_]; }
        iterator& operator++() {
            ++i_;
            return *this;
        }
        iterator operator++(int) {
            iterator old = *this;
            ++i_;
            return old;
        }
        bool operator==(const iterator& other) const { return i_ == other.i_; }

    private:
        const MasterTable* table_ = nullptr;
        std::size_t i_ = 0;
    };

    std::int16_t count() const { return static_cast<std::int16_t>(order_.size()); }
    std::size_t size() const { return order_.size(); }
    bool empty() const { return order_.empty(); }
    const Record& operator[](std::size_t i) const { return record(order_[i]); }
    Record& operator[](std::size_t i) { return record(order_[i]); }
    iterator begin() const { return iterator(this, 0); }
    iterator end() const { return iterator(this, order_.size()); }

    MemoryBudget::Allocation memory;

private:
    static_assert(sizeof(Record) == Record::size && alignof(Record) == 1, "records lie back to back as in the file");

    template <typename R>
    friend MasterTable<R> load_master_table(OpenFiles& files);
    // Record rec of the file as it was read.
    const Record& record(std::uint32_t rec) const {
        return *std::launder(reinterpret_cast<const Record*>(base_ + std::size_t{rec} * Record::size));
    }
    Record& record(std::uint32_t rec) {
        return *std::launder(reinterpret_cast<Record*>(base_ + std::size_t{rec} * Record::size));
    }
    // Every record of the file, in file order, read into memory (storage
    // that is not cleared first). Never a view of the file: a listing holds
    // its table while it waits for a key, and another program may cut the
    // file short meanwhile.
    std::unique_ptr<std::uint8_t[]> read_;
    std::uint8_t* base_ = nullptr;
    std::vector<std::uint32_t> order_;  // the live ones, sorted
};

template <typename Record>
MasterTable<Record> load_master_table(OpenFiles& files);
template <typename Record>
MasterTable<Record> load_master_table(Module& m) {
    OpenFiles files(m);
    return load_master_table<Record>(files);
}

// The key a record is found by: the same key means the same record (one
// not deleted and put to another use since it was read).
inline bool same_master_key(const CustomerRecord& a, const CustomerRecord& b) {
    return a.customer_no() == b.customer_no();
}
inline bool same_master_key(const SalespersonRecord& a, const SalespersonRecord& b) {
    return a.salesperson_no() == b.salesperson_no();
}
inline bool same_master_key(const MarketingAccountRecord& a, const MarketingAccountRecord& b) {
    return a.account_no() == b.account_no();
}
inline bool same_master_key(const SalesTaxRecord& a, const SalesTaxRecord& b) { return a.tax_code() == b.tax_code(); }
inline bool same_master_key(const TermsRecord& a, const TermsRecord& b) { return a.terms_code() == b.terms_code(); }

// The refusal of a change to a record another user deleted after it was
// shown.
inline constexpr const char* master_record_gone_text = "RECORD DELETED BY ANOTHER USER - NOT SAVED";

// The customer working area: count zeroed customer records taken from the
// working memory under "CUSTOMER NUMBER"; the first is the current one.
struct CustomerArea {
    MemoryBudget::Allocation memory;
    std::vector<CustomerRecord> records;

    CustomerRecord& current() { return records.front(); }
    const CustomerRecord& current() const { return records.front(); }
};
CustomerArea allocate_customer_records(Module& m, int count);

// The number a typed text stands for: leading blanks and a sign are allowed
// and reading stops at the first other character, so "12A" is 12 and a
// text that is not a number is 0. A number no record key can hold (outside
// the 16-bit range, or written with an exponent) is 0 too, which finds no
// record.
std::int32_t master_key_number(std::string_view text);

}  // namespace qk
