/*
 * Exercises record files through the calls that search, read, write and table them, mostly by
 * laying down a file with known bytes, making a call and comparing the result or the file's bytes
 * afterwards. The typed tests run one set of checks over five record kinds, with Sample supplying
 * what differs between kinds. The MasterAccess tests cover what belongs to one kind, such as sort
 * order, references between files and memory use, and the last group feeds key scripts to the
 * entry questions. Records are numbered from 0 and record 0 is reserved in the five kinds, so 0
 * serves as "not found" in results and "add a new one" in writes. What a run remembers lives in
 * its Module, so tests that need a fresh start ask the rig for a new run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "masters/master_access.h"
#include "masters/master_entry.h"
#include "platform/leave.h"
#include "tests/frame/item_test_rig.h"
#include "tests/support/case_name.h"

namespace qk {
namespace {

using test::bytes_of;
using test::ModuleRig;
using test::record_in;

// Per kind: a live record with the key of number n, how to find it, how to
// empty it.
template <typename Record>
struct Sample;

// Keyed by text, so number() stays 0. The entry test relies on live(n) standing at record n,
// because it rebuilds the expected record from the record number it got.
template <>
struct Sample<SalesTaxRecord> {
    static constexpr MasterSearch mode = MasterSearch::tax_code;
    // Two letters, the second moving with n: 1 gives SB, 2 gives SC. The entry case that types sc
    // therefore expects record 2. The largest n in use is 20, giving SU; past 25 the codes would
    // run out of letters.
    static std::string text(int n) { return std::string("S") + static_cast<char>('A' + n); }
    static std::int32_t number(int) { return 0; }
    static SalesTaxRecord live(int n) {
        SalesTaxRecord r;
        r.set_tax_code(text(n));
        r.set_description("TAX " + std::to_string(n));
        r.set_tax_rate(static_cast<float>(n));
        return r;
    }
    static void erase(SalesTaxRecord& r) { r.set_tax_code(""); }
};
template <>
struct Sample<TermsRecord> {
    static constexpr MasterSearch mode = MasterSearch::terms_code;
    // One letter per record: 1 gives B, 4 gives E, so the entry case that types e expects record
    // 4.
    static std::string text(int n) { return std::string(1, static_cast<char>('A' + n)); }
    static std::int32_t number(int) { return 0; }
    static TermsRecord live(int n) {
        TermsRecord r;
        r.set_terms_code(text(n));
        r.set_net_days(static_cast<std::int16_t>(n * 10));
        return r;
    }
    static void erase(TermsRecord& r) { r.set_terms_code(""); }
};
template <>
struct Sample<CustomerRecord> {
    static constexpr MasterSearch mode = MasterSearch::customer_no;
    static std::string text(int) { return ""; }
    // The offset keeps key and record number apart: customer 105 is record 5, and a call that
    // returned the key in place of the record number would fail. The other numbered kinds start
    // from 200 and 300 for the same reason.
    static std::int32_t number(int n) { return 100 + n; }
    static CustomerRecord live(int n) {
        CustomerRecord r;
        r.set_customer_no(static_cast<std::int16_t>(number(n)));
        r.set_bill_to_name1("CUSTOMER " + std::to_string(n));
        return r;
    }
    // A number of 0 is what marks this kind as free; the name stays in the record, so a search or
    // table that looked at the name would still see it.
    static void erase(CustomerRecord& r) { r.set_customer_no(0); }
};
template <>
struct Sample<SalespersonRecord> {
    static constexpr MasterSearch mode = MasterSearch::salesperson_no;
    static std::string text(int) { return ""; }
    static std::int32_t number(int n) { return 200 + n; }
    static SalespersonRecord live(int n) {
        SalespersonRecord r;
        r.set_salesperson_no(static_cast<std::int16_t>(number(n)));
        r.set_last_name("SELLER " + std::to_string(n));
        return r;
    }
    static void erase(SalespersonRecord& r) { r.set_salesperson_no(0); }
};
template <>
struct Sample<MarketingAccountRecord> {
    static constexpr MasterSearch mode = MasterSearch::account_no;
    static std::string text(int) { return ""; }
    static std::int32_t number(int n) { return 300 + n; }
    static MarketingAccountRecord live(int n) {
        MarketingAccountRecord r;
        r.set_account_no(static_cast<std::int16_t>(number(n)));
        r.set_description("ACCOUNT " + std::to_string(n));
        return r;
    }
    static void erase(MarketingAccountRecord& r) { r.set_account_no(0); }
};

// Taken from the table the module itself uses, so the typed tests open the same file as the calls
// they check.
template <typename Record>
std::string file_name() {
    return master_kind_info(master_kind_of<Record>).file_name;
}

// Record 0 and the live records 1..count.
template <typename Record>
std::vector<Record> file_of(int count) {
    // The reserved record goes in first, which makes the index in the vector equal to the record
    // number in the file: records[n] is live(n).
    std::vector<Record> records{Record::reserved()};
    for (int n = 1; n <= count; ++n) records.push_back(Sample<Record>::live(n));
    return records;
}

// Fixture for the checks shared by the record kinds. Each test gets its own rig, and the helpers
// go through the same find, read and write calls that are under test.
template <typename Record>
class MasterKindTest : public ::testing::Test {
protected:
    using S = Sample<Record>;
    void write(const std::vector<Record>& records) { test::write_records_file(rig.path(file_name<Record>()), records); }
    std::string file() const { return test::read_file(rig.path(file_name<Record>())); }
    // Text and number are both passed whatever the kind; the mode decides which one counts, and
    // Sample gives a blank or 0 for the other.
    std::optional<Found<Record>> find(int n) { return find_master<Record>(rig.m(), S::mode, S::text(n), S::number(n)); }
    // The record number found, 0 for none.
    std::int16_t rec_of(int n) {
        const auto found = find(n);
        // 0 can stand for "none" without ambiguity because record 0 is never a search result.
        return found ? found->rec : 0;
    }
    // Reads the record, clears its key and writes it back in place, so the other fields keep their
    // old contents as in a real deletion. A failed ASSERT here ends only this helper, not the test
    // that called it.
    void erase_in_file(std::int32_t rec) {
        Record r;
        read_master_record(rig.m(), rec, r);
        S::erase(r);
        ASSERT_EQ(write_master_record(rig.m(), rec, r), rec);
    }

    ModuleRig rig;
};

using MasterTypes =
    ::testing::Types<SalesTaxRecord, TermsRecord, CustomerRecord, SalespersonRecord, MarketingAccountRecord>;
// Runs each typed test below once per listed type. A type added to the list needs its own Sample
// specialisation, since the general template is only declared.
TYPED_TEST_SUITE(MasterKindTest, MasterTypes);

TYPED_TEST(MasterKindTest, FreshFileSearchesToZeroLoadsNothingAndAddsRecordOne) {
    using S = Sample<TypeParam>;
    // A count of 0 leaves just the reserved record, which must be neither found nor loaded.
    this->write(file_of<TypeParam>(0));
    EXPECT_FALSE(this->find(1));
    EXPECT_EQ(load_master_table<TypeParam>(this->rig.m()).count(), 0);

    // Record number 0 asks for a new record; the return value is the number it was given. Here
    // that is 1, as 0 is taken by the reserved record.
    EXPECT_EQ(write_master_record(this->rig.m(), 0, S::live(1)), 1);
    // Compares the whole file, so a changed reserved record or stray bytes at the end would show
    // as well.
    EXPECT_EQ(this->file(), bytes_of(TypeParam::reserved()) + bytes_of(S::live(1)));
    const auto found = this->find(1);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->rec, 1);
    EXPECT_EQ(found->record, S::live(1));
}

// Follows one file through two runs. An add fills the first freed record, but once an add has
// found none and appended, that run stops looking, even if a record is freed later.
TYPED_TEST(MasterKindTest, FreedRecordIsReusedUntilARunHasAppended) {
    using S = Sample<TypeParam>;
    // A pointer, because new_run() further down supplies another Module and a reference could not
    // be moved to it.
    Module* m = &this->rig.m();
    this->write(file_of<TypeParam>(4));  // records 0-4
    this->erase_in_file(3);
    // Record 3 is free, so the add takes it and the file stays at records 0 to 4.
    EXPECT_EQ(write_master_record(*m, 0, S::live(10)), 3);
    EXPECT_EQ(this->rec_of(10), 3);

    // No free record left: this append makes the run append from now on.
    EXPECT_EQ(write_master_record(*m, 0, S::live(11)), 5);
    // The flag is kept per record kind, so appending to one file does not stop the search for free
    // records in another.
    EXPECT_TRUE(m->flags.master_no_free_slot[static_cast<int>(master_kind_of<TypeParam>)]);
    this->erase_in_file(2);
    // Record 2 has just been freed, yet the add goes to the end as record 6, because the flag is
    // already set in this run.
    EXPECT_EQ(write_master_record(*m, 0, S::live(12)), 6);

    // The next run searches again.
    m = &this->rig.new_run();
    // The flag went with the old run, so the search is made again and finds record 2, still free.
    EXPECT_EQ(write_master_record(*m, 0, S::live(13)), 2);
    const std::string bytes = this->file();
    // Records 0 to 6: five at the start, two appended, and two adds that reused a place without
    // making the file longer.
    ASSERT_EQ(bytes.size(), 7 * TypeParam::size);
    EXPECT_EQ(record_in<TypeParam>(bytes, 2), S::live(13));
    EXPECT_EQ(record_in<TypeParam>(bytes, 6), S::live(12));
}

TYPED_TEST(MasterKindTest, SearchStopsAtTheFirstMatchAndSkipsEmptyRecords) {
    using S = Sample<TypeParam>;
    std::vector<TypeParam> records = file_of<TypeParam>(5);
    records[4] = S::live(2);  // the key of record 2 once more
    // Changes a byte outside the key, so record 4 matches the same search as record 2 but has
    // different contents. The comparison below then tells which of the two was returned,
    // independently of the record number.
    records[4].bytes()[TypeParam::size - 1] = 0x55;
    this->write(records);
    const auto first = this->find(2);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->rec, 2);
    EXPECT_EQ(first->record, S::live(2));
    // The duplicate at record 4 replaced key 4, not key 5, so the search has to pass it and reach
    // the last record.
    EXPECT_EQ(this->rec_of(5), 5);
    EXPECT_FALSE(this->find(9));

    // Key fields emptied: an empty key finds nothing, and does not read the
    // file (there is none to open).
    std::filesystem::remove(this->rig.path(file_name<TypeParam>()));
    // With the file gone, a search that tried to open it would leave the module by an exception.
    // Both search calls must return before that point.
    EXPECT_FALSE(find_master<TypeParam>(this->rig.m(), S::mode, "", 0));
    EXPECT_EQ(find_master_record(this->rig.m(), S::mode, "", 0), 0);
}

TYPED_TEST(MasterKindTest, ReadOfRecordZeroGivesZerosAndPastTheEndKeepsTheRecord) {
    using S = Sample<TypeParam>;
    // Starts from a filled record so that the zeros expected below can only come from the read.
    TypeParam current = S::live(4);
    // Record 0 does not open the file.
    EXPECT_EQ(read_master_record(this->rig.m(), 0, current), 0);
    // Asking for record 0 clears the caller's record rather than leaving old data in it.
    EXPECT_EQ(current, TypeParam());

    this->write(file_of<TypeParam>(3));
    // Filled again because the read of record 0 has just cleared it.
    current = S::live(4);
    // The file ends at record 3. The return value is still the number asked for, so a caller
    // cannot tell from it that nothing was read; only the unchanged record shows that.
    EXPECT_EQ(read_master_record(this->rig.m(), 4, current), 4);
    EXPECT_EQ(current, S::live(4));
    EXPECT_EQ(read_master_record(this->rig.m(), 2, current), 2);
    EXPECT_EQ(current, S::live(2));
}

TYPED_TEST(MasterKindTest, TableDropsRecordZeroAndEmptyRecordsAndHoldsItsMemory) {
    using S = Sample<TypeParam>;
    std::vector<TypeParam> records = file_of<TypeParam>(6);
    S::erase(records[2]);
    S::erase(records[5]);
    this->write(records);
    // Taken before the load, so the difference is what the table itself holds.
    const std::uint32_t free_before = this->rig.m().memory.free_now();
    {
        MasterTable<TypeParam> table = load_master_table<TypeParam>(this->rig.m());
        ASSERT_EQ(table.count(), 4);
        // Memory is charged for the whole file, 7 records including record 0, although only 4 end
        // up in the table.
        EXPECT_EQ(free_before - this->rig.m().memory.free_now(), 7 * TypeParam::size);
        // Samples 1, 3, 4, 6 sort in number order under every kind's key.
        int i = 0;
        for (int n : {1, 3, 4, 6}) {
            TypeParam expected = S::live(n);
            // Loading a salesperson table writes each record's own number into it; the other kinds
            // come back as they are in the file.
            if constexpr (std::is_same_v<TypeParam, SalespersonRecord>) expected.set_self_rec(static_cast<std::int16_t>(n));
            EXPECT_EQ(table[static_cast<std::size_t>(i++)], expected) << n;
        }
    }
    // The table has gone out of scope by now, and its memory must have been given back in full.
    EXPECT_EQ(this->rig.m().memory.free_now(), free_before);
}

TYPED_TEST(MasterKindTest, FullFileRefusesANewRecord) {
    using S = Sample<TypeParam>;
    // Records 0 to 32766, none of them free. A further record would be number 32767, and the add
    // has to refuse it.
    std::vector<TypeParam> records(32767, S::live(1));
    records[0] = TypeParam::reserved();
    this->write(records);
    // A new run whose key script holds one key, for the message that the refusal puts up.
    this->rig.new_run("x");
    const std::string before = this->file();
    // 0 means that nothing was stored. The file is compared with its earlier bytes next, so a
    // partial write would also fail.
    EXPECT_EQ(write_master_record(this->rig.m(), 0, S::live(2)), 0);
    EXPECT_EQ(this->file(), before);
    EXPECT_TRUE(this->rig.was_shown(file_name<TypeParam>() + " IS FULL - NO ROOM FOR ANOTHER RECORD"));
    EXPECT_EQ(this->rig.beeps(), std::vector<std::string>{"BEEP 500 200"});
}

TYPED_TEST(MasterKindTest, EmptyFileGetsItsReservedRecordBeforeTheFirstRecord) {
    using S = Sample<TypeParam>;
    // A file of length zero has not even its reserved record. The add must write that first, or
    // the new record would land at position 0, where searches do not look.
    test::write_file(this->rig.path(file_name<TypeParam>()), "");
    EXPECT_EQ(write_master_record(this->rig.m(), 0, S::live(1)), 1);
    EXPECT_EQ(this->file(), bytes_of(TypeParam::reserved()) + bytes_of(S::live(1)));
}

TEST(MasterRecords, RecordZeroBytes) {
    // Takes a fixed count of raw bytes, NULs included, so that the terminator and the zero fill
    // after it are checked along with the text.
    auto text_at = [](const auto& r, std::size_t offset, std::size_t n) {
        return std::string(reinterpret_cast<const char*>(r.bytes().data() + offset), n);
    };
    const CustomerRecord cu = CustomerRecord::reserved();
    EXPECT_EQ(cu.customer_no(), 10000);
    // 25 characters and a NUL fill the 26-byte field exactly, so a field that was a byte longer or
    // shorter would show.
    EXPECT_EQ(text_at(cu, 0, 26), std::string("E234567890123456789012345") + '\0');
    EXPECT_EQ(text_at(cu, 125, 26), std::string("A234567890123456789012345") + '\0');
    const SalespersonRecord sp = SalespersonRecord::reserved();
    EXPECT_EQ(text_at(sp, 0, 16), std::string("A23456789012345") + '\0');
    EXPECT_EQ(sp.salesperson_no(), 10000);
    EXPECT_EQ(text_at(sp, 18, 11), std::string("A234567890") + '\0');
    EXPECT_EQ(sp.clock_no(), 9999);
    EXPECT_EQ(sp.region(), 9999);
    const MarketingAccountRecord ac = MarketingAccountRecord::reserved();
    EXPECT_EQ(ac.account_no(), 9999);
    EXPECT_EQ(text_at(ac, 2, 26), std::string("A234567890123456789012345") + '\0');
    // The literal is split because a hex escape takes in as many hex digits as follow: written
    // together, \x01A would be the single byte 0x1A instead of 0x01 and the letter A.
    EXPECT_EQ(text_at(SalesTaxRecord::reserved(), 0, 24), std::string("\x01" "A") + std::string(22, '\0'));
    EXPECT_EQ(text_at(TermsRecord::reserved(), 0, 26), std::string("\x01") + std::string(25, '\0'));
    // Bytes not named are zero: compare the bytes set with the accessors.
    CustomerRecord rebuilt;
    // Starts from a zeroed record and sets three fields. Equality with the reserved record then
    // proves that its remaining bytes are zero.
    rebuilt.set_customer_no(10000);
    rebuilt.set_bill_to_name1("E234567890123456789012345");
    rebuilt.set_ship_to_name1("A234567890123456789012345");
    EXPECT_EQ(cu, rebuilt);
}

// Pins the byte layout on disk. Numbers are stored low byte first, so 0x0102 at offset 250 puts
// 0x02 in byte 250. The values differ from field to field, so two swapped fields cannot pass.
TEST(MasterRecords, FieldOffsets) {
    CustomerRecord c;
    c.set_customer_no(0x0102);
    c.set_tax_rec(0x0304);
    c.set_terms_rec(0x0506);
    c.set_discount_pct(1.0f);
    c.set_ship_to_city_st("CITY");
    EXPECT_EQ(c.bytes()[250], 0x02);
    // The terms record number comes before the tax record number in the file, although the setters
    // above are called in the other order.
    EXPECT_EQ(c.bytes()[254], 0x06);
    EXPECT_EQ(c.bytes()[256], 0x04);
    EXPECT_EQ(c.bytes()[275], 0x3F);  // 1.0f = 00 00 80 3F at 272
    EXPECT_EQ(c.bytes()[203], 'C');
    SalespersonRecord s;
    s.set_self_rec(0x0708);
    s.set_last_activity_day(0x090A);
    // Two-byte fields may start at odd offsets, here 55 and 53, so the layout has no alignment
    // padding to rely on.
    EXPECT_EQ(s.bytes()[55], 0x08);
    EXPECT_EQ(s.bytes()[53], 0x0A);
    TermsRecord t;
    t.set_discount_pct(2.0f);  // 00 00 00 40 at 22
    EXPECT_EQ(t.bytes()[25], 0x40);
}

class MasterAccess : public ::testing::Test {
protected:
    ModuleRig rig;
};

TEST_F(MasterAccess, SalesTaxCodeMustMatchWhole) {
    std::vector<SalesTaxRecord> records{SalesTaxRecord::reserved()};
    // NJX stands before N and NJ on purpose: a search that compared only the length of the key
    // would stop at record 1 when asked for NJ.
    for (const char* code : {"NJX", "N", "NJ", "NY"}) {
        SalesTaxRecord r;
        r.set_tax_code(code);
        records.push_back(r);
    }
    test::write_records_file(rig.path("QKST.DAT"), records);
    struct Case {
        // The expected numbers follow the order above. NJXX must not be cut down to NJX, J must
        // not match inside NJ, and the last code is the one in the reserved record, which is not
        // to be found.
        const char* code;
        std::int16_t rec;
    } cases[] = {{"NJ", 3}, {"NJX", 1}, {"N", 2}, {"NY", 4}, {"J", 0}, {"NJXX", 0}, {"\x01" "A", 0}};
    for (const Case& c : cases) {
        const auto found = find_master<SalesTaxRecord>(rig.m(), MasterSearch::tax_code, c.code, 0);
        EXPECT_EQ(found ? found->rec : 0, c.rec) << c.code;
        if (found) {
            EXPECT_EQ(found->record, records[static_cast<std::size_t>(c.rec)]) << c.code;
        }
        // The call that returns only the number must agree with the one that also returns the
        // record.
        EXPECT_EQ(find_master_record(rig.m(), MasterSearch::tax_code, c.code, 0), c.rec) << c.code;
    }
}

TEST_F(MasterAccess, ReferenceSearchesFindLiveCustomersAndInvoices) {
    std::vector<CustomerRecord> customers{CustomerRecord::reserved()};
    for (int n = 1; n <= 4; ++n) {
        CustomerRecord c;
        c.set_customer_no(static_cast<std::int16_t>(n));
        c.set_tax_rec(static_cast<std::int16_t>(n));
        // Terms run against the tax numbers: customers 1 to 4 refer to terms 4, 3, 2 and 1. A
        // search that looked at the wrong field would return a different customer.
        c.set_terms_rec(static_cast<std::int16_t>(5 - n));
        customers.push_back(c);
    }
    customers[2].set_customer_no(0);  // deleted: uses nothing any more
    test::write_records_file(rig.path("QKCU.DAT"), customers);
    // Four zeroed headers, records 0 to 3. This file gets no reserved contents, yet its record 0
    // is passed over too.
    std::vector<InvoiceHeader> invoices(4);
    invoices[0].set_terms_rec(6);  // record 0 is never a result
    invoices[2].set_terms_rec(6);
    invoices[3].set_terms_rec(2);
    test::write_records_file(rig.path("QKINV.DAT"), invoices);

    EXPECT_EQ(find_master_record(rig.m(), MasterSearch::customer_tax_rec, "", 1), 1);
    EXPECT_EQ(find_master_record(rig.m(), MasterSearch::customer_tax_rec, "", 2), 0);
    EXPECT_EQ(find_master_record(rig.m(), MasterSearch::customer_tax_rec, "", 4), 4);
    EXPECT_EQ(find_master_record(rig.m(), MasterSearch::customer_terms_rec, "", 4), 1);
    // Terms 3 is named only by customer 2, which is deleted, so it counts as not in use.
    EXPECT_EQ(find_master_record(rig.m(), MasterSearch::customer_terms_rec, "", 3), 0);
    EXPECT_EQ(find_master_record(rig.m(), MasterSearch::customer_terms_rec, "", 2), 3);
    // Records 0 and 2 both refer to terms 6; the answer is 2 because the search starts after
    // record 0.
    EXPECT_EQ(find_master_record(rig.m(), MasterSearch::invoice_terms_rec, "", 6), 2);
    EXPECT_EQ(find_master_record(rig.m(), MasterSearch::invoice_terms_rec, "", 2), 3);
    EXPECT_EQ(find_master_record(rig.m(), MasterSearch::invoice_terms_rec, "", 5), 0);
    EXPECT_EQ(find_master<InvoiceHeader>(rig.m(), MasterSearch::invoice_terms_rec, "", 6)->record, invoices[2]);
    // A mode of another kind finds nothing.
    EXPECT_FALSE(find_master<InvoiceHeader>(rig.m(), MasterSearch::customer_no, "", 1));
}

TEST_F(MasterAccess, NewInvoiceHeaderAlwaysGoesToTheEnd) {
    std::vector<InvoiceHeader> invoices(3);
    test::write_records_file(rig.path("QKINV.DAT"), invoices);
    InvoiceHeader h;
    h.set_invoice_no(77);
    // Records 0 to 2 are zeroed, but none of them is taken: the header becomes record 3.
    EXPECT_EQ(write_master_record(rig.m(), 0, h), 3);
}

// At 286 bytes a record, record 229 starts at 65494 and record 230 at 65780, which no longer fits
// in 16 bits. The test searches, reads, writes and loads beyond that point.
TEST_F(MasterAccess, CustomerFileBeyond229RecordsUsesFullOffsets) {
    std::vector<CustomerRecord> customers = file_of<CustomerRecord>(299);
    test::write_records_file(rig.path("QKCU.DAT"), customers);
    const auto found = find_master<CustomerRecord>(rig.m(), MasterSearch::customer_no, "", 100 + 250);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->rec, 250);
    EXPECT_EQ(found->record, customers[250]);
    CustomerRecord c;
    EXPECT_EQ(read_master_record(rig.m(), 290, c), 290);
    EXPECT_EQ(c, customers[290]);
    // The new value makes the written record differ from what was there, so the byte comparison
    // below proves that the write took place.
    c.set_credit_limit(5000.0f);
    EXPECT_EQ(write_master_record(rig.m(), 290, c), 290);
    const std::string bytes = test::read_file(rig.path("QKCU.DAT"));
    ASSERT_EQ(bytes.size(), 300u * 286);
    // Record 290 starts at byte 82940. Cut to 16 bits that would be 17404, inside another record.
    // The neighbours 289 and 291 are compared as well, to show that the write kept within its own
    // record.
    EXPECT_EQ(bytes.substr(290 * 286, 286), bytes_of(c));
    EXPECT_EQ(bytes.substr(289 * 286, 286), bytes_of(customers[289]));
    EXPECT_EQ(bytes.substr(291 * 286, 286), bytes_of(customers[291]));
    EXPECT_EQ(load_master_table<CustomerRecord>(rig.m()).count(), 299);
}

TEST_F(MasterAccess, SalespersonTableCarriesEachRecordsOwnNumber) {
    std::vector<SalespersonRecord> people{SalespersonRecord::reserved()};
    for (const char* name : {"ZIMMER", "ADAMS", "", "MILLER", "BAKER"}) {
        SalespersonRecord s;
        s.set_last_name(name);
        // The size before the push is the record number about to be used, so ZIMMER is 1 and BAKER
        // is 5. The blank name gets number 0, which makes record 3 free and keeps it out of the
        // table.
        s.set_salesperson_no(static_cast<std::int16_t>(*name ? people.size() : 0));
        // Zero in the file, so the numbers seen in the table can only have been put there by the
        // load.
        s.set_self_rec(0);
        people.push_back(s);
    }
    test::write_records_file(rig.path("QKSP.DAT"), people);
    MasterTable<SalespersonRecord> table = load_master_table<SalespersonRecord>(rig.m());
    std::vector<std::pair<std::string, int>> got;
    for (const auto& s : table) got.emplace_back(s.last_name(), s.self_rec());
    EXPECT_EQ(got, (std::vector<std::pair<std::string, int>>{{"ADAMS", 2}, {"BAKER", 5}, {"MILLER", 4}, {"ZIMMER", 1}}));
    // The file itself is not changed.
    EXPECT_EQ(record_in<SalespersonRecord>(test::read_file(rig.path("QKSP.DAT")), 4).self_rec(), 0);
}

TEST_F(MasterAccess, TablesSortByteWiseOrNumerically) {
    std::vector<CustomerRecord> customers{CustomerRecord::reserved()};
    // The texts are chosen for the edges of a byte-wise order: a name that is the start of
    // another, two equal names, and a space (0x20) against a letter, which puts SMITH CO before
    // SMITHY.
    for (const char* name : {"SMITH CO", "SMITH", "\xC7" "CLAIR", "ABC", "SMITH", "Z", "SMITHY BROTHERS LONG NAME"}) {
        CustomerRecord c;
        c.set_bill_to_name1(name);
        c.set_customer_no(static_cast<std::int16_t>(customers.size()));
        customers.push_back(c);
    }
    test::write_records_file(rig.path("QKCU.DAT"), customers);
    std::vector<int> order;
    for (const auto& c : load_master_table<CustomerRecord>(rig.m())) order.push_back(c.customer_no());
    // Equal names keep file order; byte 0xC7 sorts after every letter.
    EXPECT_EQ(order, (std::vector<int>{4, 2, 5, 1, 7, 6, 3}));

    std::vector<MarketingAccountRecord> accounts{MarketingAccountRecord::reserved()};
    for (int no : {100, 20, 3, 999, 21}) {
        MarketingAccountRecord a;
        a.set_account_no(static_cast<std::int16_t>(no));
        accounts.push_back(a);
    }
    test::write_records_file(rig.path("QKSAC.DAT"), accounts);
    std::vector<int> numbers;
    for (const auto& a : load_master_table<MarketingAccountRecord>(rig.m())) numbers.push_back(a.account_no());
    // Sorted as text, 100 would come before 20 and 3; the account table goes by value.
    EXPECT_EQ(numbers, (std::vector<int>{3, 20, 21, 100, 999}));
}

// Tables of every text kind against a plain stable sort of the texts: long
// shared prefixes (down to the last bytes of a field), texts that fill their
// field without a NUL, bytes above 0x7F, leftovers after the NUL, equal
// texts and empty records, in numbers that take every path of the sort.
template <typename Record>
void check_text_table_order(ModuleRig& rig, std::size_t width, int count, std::uint32_t seed) {
    // A fixed seed gives the same records on each run. The engine's output is laid down by the
    // standard, and taking remainders instead of using a distribution keeps the data the same
    // across libraries.
    std::mt19937 rng(seed);
    const std::vector<std::string> stems{"", "A", "NORTHERN PLASTICS AND TOOL", "NORTHERN PLASTICS", "NORTH",
                                         "\xC7" "CLAIR", "\xFF", "SMITH", "SMITH CO"};
    const std::string letters = "AB \x01\x7F\xC7\xFF";
    std::vector<Record> records{Record::reserved()};
    for (int n = 1; n < count; ++n) {
        std::string text = stems[rng() % stems.size()];
        for (std::uint32_t extra = rng() % 4; extra > 0; --extra) text += letters[rng() % letters.size()];
        // Up to three letters were added to the stem, so in the narrow fields many texts are cut
        // and become equal, or differ only in their last byte.
        text = text.substr(0, width);  // a text as long as the field has no NUL
        Record r;
        // Fills the field before the text is copied in. Whatever stays behind the NUL must not
        // affect the order, and a sort that compared the full width would be misled by it.
        std::fill_n(r.bytes().begin(), width, std::uint8_t(rng() % 2 ? 'Z' : 0xEE));  // left over behind the NUL
        std::copy(text.begin(), text.end(), r.bytes().begin());
        if (text.size() < width) r.bytes()[text.size()] = 0;
        // The record number, in bytes past the key, tells the records apart.
        r.bytes()[Record::size - 2] = static_cast<std::uint8_t>(n);
        // Low byte first, high byte second; the loop at the end puts them together again. Two
        // bytes are enough for the largest count used, 20000.
        r.bytes()[Record::size - 1] = static_cast<std::uint8_t>(n >> 8);
        // About one record in ten loses its first byte. For tax and terms codes that frees the
        // record; for customers and salespersons it is only a blank name, which stays in the table
        // and sorts first.
        if (rng() % 10 == 0) r.bytes()[0] = 0;
        records.push_back(r);
    }
    // Customers and salespersons are emptied by their number, not by the text.
    if constexpr (std::is_same_v<Record, CustomerRecord> || std::is_same_v<Record, SalespersonRecord>) {
        // Every seventh record gets number 0 and is therefore free. The number lies outside both
        // the sorted text and the two marker bytes, so neither is disturbed.
        for (std::size_t n = 1; n < records.size(); ++n) {
            if constexpr (std::is_same_v<Record, CustomerRecord>)
                records[n].set_customer_no(static_cast<std::int16_t>(n % 7 == 0 ? 0 : n));
            else
                records[n].set_salesperson_no(static_cast<std::int16_t>(n % 7 == 0 ? 0 : n));
        }
    }
    test::write_records_file(rig.path(file_name<Record>()), records);

    // Reads the text back from the record, bounded by the field width because a full field has no
    // NUL to stop at. Comparing std::string goes by unsigned bytes, so 0xC7 comes after the
    // letters here too.
    auto text_of = [&](std::size_t n) {
        const char* start = reinterpret_cast<const char*>(records[n].bytes().data());
        return std::string(start, ::strnlen(start, width));
    };
    std::vector<int> expected;
    for (std::size_t n = 1; n < records.size(); ++n)
        if (!records[n].is_free()) expected.push_back(static_cast<int>(n));
    // Stable, because records with equal texts must come out in file order, and expected is filled
    // in that order.
    std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) {
        return text_of(static_cast<std::size_t>(a)) < text_of(static_cast<std::size_t>(b));
    });
    std::vector<int> got;
    for (const Record& r : load_master_table<Record>(rig.m()))
        got.push_back(r.bytes()[Record::size - 2] | r.bytes()[Record::size - 1] << 8);
    EXPECT_EQ(got, expected);
}

TEST_F(MasterAccess, TablesOfEveryTextKindSortAsTheirTexts) {
    // The arguments are the width of the sorted field, the number of records including record 0,
    // and the seed.
    check_text_table_order<CustomerRecord>(rig, 26, 6000, 1);
    // Groups of thousands of equal bytes past the first six.
    check_text_table_order<CustomerRecord>(rig, 26, 20000, 5);
    check_text_table_order<SalespersonRecord>(rig, 16, 2500, 2);
    check_text_table_order<SalesTaxRecord>(rig, 4, 1500, 3);
    // With a width of 2 there are few different texts, so this mostly checks that long runs of
    // equal keys keep their file order.
    check_text_table_order<TermsRecord>(rig, 2, 1500, 4);
}

TEST_F(MasterAccess, AccountTableSortsOnTheSignedNumber) {
    std::mt19937 rng(5);
    std::vector<MarketingAccountRecord> accounts{MarketingAccountRecord::reserved()};
    for (int n = 1; n < 3000; ++n) {
        MarketingAccountRecord a;
        const int pick = static_cast<int>(rng() % 5);
        // One pick in five is zero or negative, down to -32767, one is 0 to 2 for many equal and
        // free records, and the rest spread over 0 to 32767. An unsigned comparison would put the
        // negatives last.
        a.set_account_no(static_cast<std::int16_t>(pick == 0   ? -static_cast<int>(rng() % 32768)
                                                   : pick == 1 ? static_cast<int>(rng() % 3)
                                                               : static_cast<int>(rng() % 32768)));
        // The record number goes into the description, so that accounts with the same number can
        // still be told apart.
        a.set_description(std::to_string(n));
        accounts.push_back(a);
    }
    test::write_records_file(rig.path("QKSAC.DAT"), accounts);
    std::vector<std::pair<int, int>> expected;  // number, record
    for (int n = 1; n < 3000; ++n)
        if (accounts[static_cast<std::size_t>(n)].account_no() != 0)
            expected.emplace_back(accounts[static_cast<std::size_t>(n)].account_no(), n);
    // A plain sort is enough: pairs compare by number and then by record, which is the file order
    // wanted for equal numbers.
    std::sort(expected.begin(), expected.end());
    std::vector<std::pair<int, int>> got;
    for (const MarketingAccountRecord& a : load_master_table<MarketingAccountRecord>(rig.m()))
        got.emplace_back(a.account_no(), std::stoi(a.description()));
    EXPECT_EQ(got, expected);
}

TEST_F(MasterAccess, MissingFileLeavesTheModule) {
    rig.new_run("x");
    // The key has to be other than 0, since an empty key returns without opening the file and
    // nothing would be thrown.
    EXPECT_THROW(find_master_record(rig.m(), MasterSearch::customer_no, "", 5), LeaveModule);
    EXPECT_TRUE(rig.was_shown("Can't open QKCU.DAT"));
}

TEST_F(MasterAccess, DevelopmentModeTellsOfAReadOfRecordZero) {
    ModuleSwitches development;
    development.development_mode = true;
    // A rig of its own, because the switches are handed over when the rig is built.
    ModuleRig dev("x", development);
    TermsRecord t = Sample<TermsRecord>::live(1);
    // The result and the cleared record are the same as without the switch; development mode only
    // adds the message.
    EXPECT_EQ(read_master_record(dev.m(), 0, t), 0);
    EXPECT_EQ(t, TermsRecord());
    EXPECT_TRUE(dev.was_shown(" Attempting to read Rec. 0  QKTM.DAT"));
}

TEST_F(MasterAccess, CustomerAreaAndScratchRecordUseWorkingMemory) {
    const std::uint32_t free_before = rig.m().memory.free_now();
    {
        // Three records of 286 bytes, 858 in all, are charged to working memory until the area
        // leaves this block.
        CustomerArea area = allocate_customer_records(rig.m(), 3);
        EXPECT_EQ(area.records.size(), 3u);
        EXPECT_EQ(area.memory.name(), "CUSTOMER NUMBER");
        EXPECT_EQ(free_before - rig.m().memory.free_now(), 3u * 286);
        EXPECT_EQ(area.current(), CustomerRecord());
    }
    test::write_records_file(rig.path("QKCU.DAT"), file_of<CustomerRecord>(2));
    // Adding a record takes working memory for a while. The free amount is compared with the first
    // reading, so this checks that both the area and the add gave everything back.
    EXPECT_EQ(write_master_record(rig.m(), 0, Sample<CustomerRecord>::live(3)), 3);
    EXPECT_EQ(rig.m().memory.free_now(), free_before);
}

// Leading blanks and a sign are accepted, and reading stops at the first other character: 12A
// gives 12 and 1 2 gives 1. Text without a leading number gives 0, the same as an empty field.
TEST(MasterKeyNumber, StopsAtTheFirstNonDigit) {
    struct Case {
        const char* text;
        std::int32_t number;
    } cases[] = {{"12A", 12}, {"12", 12}, {"A12", 0}, {"", 0}, {" 7", 7}, {"-5", -5}, {"+3", 3},
                 {"0042", 42}, {"9999", 9999}, {"1 2", 1}, {"-", 0}};
    for (const Case& c : cases) EXPECT_EQ(master_key_number(c.text), c.number) << c.text;
}

// The number and code questions, each with a key script.
struct EntryCase {
    // Chooses the question in the test body: customer, salesperson, account or tax, with anything
    // else taken as terms.
    const char* what;
    const char* keys;
    std::int16_t rec;
    // Compared only for the three kinds with a number; the code kinds leave it at 0.
    std::int32_t number;
    const char* field;    // the prompt and field as shown
    const char* refusal;  // shown after a number not on file, or ""
};

// Has no members, because the rig needs the key script and the script comes with the parameter.
class MasterEntryTest : public ::testing::TestWithParam<EntryCase> {};

// Fills the five files with 20 records each, so the keys on file are 101 to 120, 201 to 220, 301
// to 320, SB to SU and B to U. The scripts count on these ranges for what is found and what is
// refused.
void write_all_masters(ModuleRig& rig) {
    test::write_records_file(rig.path("QKCU.DAT"), file_of<CustomerRecord>(20));
    test::write_records_file(rig.path("QKSP.DAT"), file_of<SalespersonRecord>(20));
    test::write_records_file(rig.path("QKSAC.DAT"), file_of<MarketingAccountRecord>(20));
    test::write_records_file(rig.path("QKST.DAT"), file_of<SalesTaxRecord>(20));
    test::write_records_file(rig.path("QKTM.DAT"), file_of<TermsRecord>(20));
}

TEST_P(MasterEntryTest, AsksUntilTheKeyIsOnFile) {
    const EntryCase& c = GetParam();
    ModuleRig rig(c.keys);
    write_all_masters(rig);
    const std::string what = c.what;
    // The entry types differ by kind, so each branch copies its record number and key number here
    // for the common checks at the end.
    struct {
        std::int16_t rec = 0;
        std::int32_t number = 0;
    } got;
    // The record found comes with the entry; an empty entry has a zero one.
    auto check = [&](const auto& e, std::int32_t key_of_record) {
        got = {e.rec, e.number};
        if (e.rec == 0) {
            EXPECT_EQ(e.record, std::decay_t<decltype(e.record)>());
        }
        // Handed back so that the caller can skip its comparison when the record is empty. The
        // code kinds pass 0 and compare the whole record themselves.
        return key_of_record;
    };
    if (what == "customer") {
        const auto e = enter_customer_number(rig.m());
        if (check(e, e.record.customer_no()) != 0) {
            EXPECT_EQ(e.record.customer_no(), e.number);
        }
    } else if (what == "salesperson") {
        const auto e = enter_salesperson_number(rig.m());
        if (check(e, e.record.salesperson_no()) != 0) {
            EXPECT_EQ(e.record.salesperson_no(), e.number);
        }
    } else if (what == "account") {
        const auto e = enter_master_code<MarketingAccountRecord>(rig.m(), "\n\r Change Account number");
        if (check(e, e.record.account_no()) != 0) {
            EXPECT_EQ(e.record.account_no(), e.number);
        }
    } else if (what == "tax") {
        const auto e = enter_master_code<SalesTaxRecord>(rig.m(), "\n\r Change Sales Tax");
        check(e, 0);
        if (e.rec) {
            // Works because the files were filled with live(n) at record n.
            EXPECT_EQ(e.record, Sample<SalesTaxRecord>::live(e.rec));
        }
    } else {
        const auto e = enter_master_code<TermsRecord>(rig.m(), "\n\r Change Terms Code");
        check(e, 0);
        if (e.rec) {
            EXPECT_EQ(e.record, Sample<TermsRecord>::live(e.rec));
        }
    }
    EXPECT_EQ(got.rec, c.rec);
    if (what != "tax" && what != "terms") {
        EXPECT_EQ(got.number, c.number);
    }
    EXPECT_TRUE(rig.was_shown(c.field)) << rig.screen_text();
    if (*c.refusal) {
        EXPECT_TRUE(rig.was_shown(c.refusal)) << rig.screen_text();
        // The whole list is compared, so a case may contain just one refused entry; a second one
        // would add another beep.
        EXPECT_EQ(rig.beeps(), std::vector<std::string>{"BEEP 500 15"});
    } else {
        EXPECT_TRUE(rig.beeps().empty());
    }
}

// Letters behind a number are dropped: 112A finds customer 112 at record 12, while 12A becomes 12,
// which is not on file. Codes may be typed in lower case. A bare Enter ends the question with
// record 0, also after a refusal. Test names are made from the kind and the keys, so two cases of
// one kind need different scripts.
INSTANTIATE_TEST_SUITE_P(
    Cases, MasterEntryTest,
    ::testing::Values(
        EntryCase{"customer", "105<Enter>", 5, 105, " Customer Number <    >", ""},
        EntryCase{"customer", "112A<Enter>", 12, 112, " Customer Number <112A>", ""},
        EntryCase{"customer", "12A<Enter><Enter>", 0, 0, " Customer Number <12A  This is not a valid Customer number.", "  This is not a valid Customer number."},
        EntryCase{"customer", "99<Enter>103Z<Enter>", 3, 103, " Customer Number <99  This is not a valid Customer number.", "  This is not a valid Customer number."},
        EntryCase{"customer", "<Enter>", 0, 0, " Customer Number <    >", ""},
        EntryCase{"salesperson", "0<Enter>219<Enter>", 19, 219, " Salesperson Number <0  This is not a valid Salesperson number.", "  This is not a valid Salesperson number."},
        EntryCase{"account", "320<Enter>", 20, 320, " Change Account number <   >", ""},
        EntryCase{"account", "999<Enter><Enter>", 0, 0, " Change Account number <999        This is not a valid Account number.", "        This is not a valid Account number."},
        EntryCase{"tax", "sc<Enter>", 2, 0, " Change Sales Tax <   >", ""},
        EntryCase{"tax", "s<Enter>SD<Enter>", 3, 0, " Change Sales Tax <S        This is not a valid Sales Tax Code.", "        This is not a valid Sales Tax Code."},
        EntryCase{"terms", "e<Enter>", 4, 0, " Change Terms Code < >", ""},
        EntryCase{"terms", "Z<Enter><Enter>", 0, 0, " Change Terms Code <Z        This is not a valid Terms Code.", "        This is not a valid Terms Code."}),
    [](const auto& info) { return std::string(info.param.what) + "_" + test::case_name(info.param.keys); });

}  // namespace
}  // namespace qk
