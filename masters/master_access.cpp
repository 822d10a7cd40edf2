#include "masters/master_access.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "entry/entry_numbers.h"
#include "frame/memory_check.h"
#include "frame/record_access.h"
#include "platform/keys.h"
#include "platform/leave.h"
#include "ui/screen_layer.h"

namespace qk {

namespace {

// A table is read in blocks of about this size rather than a read per
// record where the file cannot be mapped: a customer file of 32767 records
// is 9 MB.
constexpr std::size_t block_bytes = 256 * 1024;

template <typename Record>
constexpr std::int32_t block_records() {
    return static_cast<std::int32_t>(std::max<std::size_t>(1, block_bytes / Record::size));
}

// The mode's test. A record that refers to another only counts while it is
// live: a deleted customer no longer uses its terms or tax code.
bool matches(MasterSearch mode, const SalesTaxRecord& r, std::string_view text, std::int32_t) {
    return mode == MasterSearch::tax_code && r.tax_code() == text;
}
bool matches(MasterSearch mode, const TermsRecord& r, std::string_view text, std::int32_t) {
    return mode == MasterSearch::terms_code && r.terms_code() == text;
}
bool matches(MasterSearch mode, const CustomerRecord& r, std::string_view, std::int32_t number) {
    switch (mode) {
    case MasterSearch::customer_no: return r.customer_no() == number;
    case MasterSearch::customer_tax_rec: return !r.is_free() && r.tax_rec() == number;
    case MasterSearch::customer_terms_rec: return !r.is_free() && r.terms_rec() == number;
    default: return false;
    }
}
bool matches(MasterSearch mode, const SalespersonRecord& r, std::string_view, std::int32_t number) {
    return mode == MasterSearch::salesperson_no && r.salesperson_no() == number;
}
bool matches(MasterSearch mode, const MarketingAccountRecord& r, std::string_view, std::int32_t number) {
    return mode == MasterSearch::account_no && r.account_no() == number;
}
bool matches(MasterSearch mode, const InvoiceHeader& r, std::string_view, std::int32_t number) {
    return mode == MasterSearch::invoice_terms_rec && r.terms_rec() == number;
}

bool searches_text(MasterSearch mode) {
    return mode == MasterSearch::tax_code || mode == MasterSearch::terms_code;
}

// The first empty record from record 1 on (record 0 is reserved, whatever
// it holds), or 0.
template <typename Record>
std::int32_t find_free_slot(Module& m, const RecordFile<Record>& file) {
    // The customer scratch record is working memory of its own, held only
    // while the search runs.
    MemoryBudget::Allocation scratch;
    if constexpr (std::is_same_v<Record, CustomerRecord>)
        scratch = allocate_working(m, master_kind_info(MasterKind::customer).label, CustomerRecord::size);
    for (const auto& [rec, record] : file.scan(1))
        if (record.is_free()) return rec;
    return 0;
}

// A table is sorted on a string key (the NUL-terminated text the record
// starts with, compared byte-wise within its field, zero after the end of
// the text) or on the account number. The sort moves one 64-bit item
// per record: six bytes of the key from some offset in the high bits,
// big-endian, so that comparing items compares the bytes, and the position
// of the key in the low bits, so that equal keys keep file order. The keys
// are first laid out by their first byte, so that the keys of the records
// that are sorted among themselves from then on lie together in memory
// rather than across the whole table.
constexpr int rec_bits = 16;  // positions, like record numbers, are below 32768
constexpr std::uint64_t rec_mask = (std::uint64_t{1} << rec_bits) - 1;
constexpr std::size_t chunk_bytes = 6;

template <typename Record>
constexpr bool numeric_key = std::is_same_v<Record, MarketingAccountRecord>;

template <typename Record>
constexpr std::size_t key_width() {
    if constexpr (numeric_key<Record>)
        return 2;
    else
        return Record::sort_key_width;
}

// Room for the last chunk to be read as eight bytes.
template <typename Record>
using SortKey = std::array<std::uint8_t, (key_width<Record>() + chunk_bytes - 1) / chunk_bytes * chunk_bytes + 2>;

// The account number as an unsigned key, in the order of the signed number.
inline std::uint16_t account_key(const MarketingAccountRecord& r) {
    return static_cast<std::uint16_t>(static_cast<std::int32_t>(r.account_no()) + 32768);
}

template <typename Record>
void take_key(const Record& r, SortKey<Record>& key) {
    key.fill(0);
    static_assert(
        numeric_key<Record> || (Record::fields[0].offset == 0 && Record::fields[0].width == key_width<Record>()),
        "a text sort key is the record's first field");
    if constexpr (numeric_key<Record>) {
        const std::uint16_t biased = account_key(r);
        key[0] = static_cast<std::uint8_t>(biased >> 8);
        key[1] = static_cast<std::uint8_t>(biased);
    } else {
        // Eight bytes at a time: the first zero byte of a word (its lowest
        // one, the words being little-endian) ends the text.
        constexpr std::size_t width = key_width<Record>();
        constexpr std::size_t words = (width + 7) / 8;
        static_assert(words * 8 <= Record::size && words * 8 <= std::tuple_size_v<SortKey<Record>>);
        constexpr std::uint64_t ones = 0x0101010101010101, highs = 0x8080808080808080;
        for (std::size_t w = 0; w < words; ++w) {
            std::uint64_t v;
            std::memcpy(&v, r.bytes().data() + w * 8, sizeof v);
            if (constexpr std::size_t tail = width % 8; tail != 0 && w == words - 1)
                v &= (std::uint64_t{1} << (8 * tail)) - 1;
            const std::uint64_t zeros = (v - ones) & ~v & highs;
            if (zeros != 0) v &= (std::uint64_t{1} << (std::countr_zero(zeros) & ~7)) - 1;
            std::memcpy(key.data() + w * 8, &v, sizeof v);
            if (zeros != 0) break;
        }
    }
}

// The first byte of the key take_key takes.
template <typename Record>
std::uint8_t first_key_byte(const Record& r) {
    if constexpr (numeric_key<Record>)
        return static_cast<std::uint8_t>(account_key(r) >> 8);
    else
        return r.bytes()[0];
}

// Key bytes at..at+5 as the high bits of an item.
template <typename Record>
std::uint64_t chunk_at(const SortKey<Record>& key, std::size_t at) {
    std::uint64_t v;
    std::memcpy(&v, key.data() + at, sizeof v);
    return (__builtin_bswap64(v) >> 16) << rec_bits;
}

// Groups of this many items or fewer are put in order by counting (the
// work grows with the square of the size).
constexpr std::size_t short_group = 24;
// Groups are split eleven bits at a time above wide_group items, eight
// above narrow_group and six below (a split costs a count per possible
// value).
constexpr std::size_t wide_group = 1024;
constexpr std::size_t narrow_group = 256;

// Puts groups of items in order, from the most significant bits down. The
// items of a group share every bit of their keys above those that vary
// among them; names share long prefixes, and the bits that all items of a
// group share cost one pass to find rather than a split each. Items whose
// six bytes are equal take the next six of their keys, until the texts
// end. Every step keeps the order of equal items, so equal keys keep the
// order of their positions.
template <typename Record>
class GroupSort {
public:
    GroupSort(const SortKey<Record>* keys, std::span<std::uint64_t> spare) : keys_(keys), spare_(spare) {}

    // The items hold the six key bytes from at.
    void sort(std::span<std::uint64_t> group, std::size_t at) {
        for (;;) {
            if (group.size() <= short_group) return sort_short(group, at);
            std::uint64_t any = 0, every = ~std::uint64_t{0};
            for (const std::uint64_t item : group) {
                any |= item;
                every &= item;
            }
            const std::uint64_t varies = (any ^ every) & ~rec_mask;
            if (varies != 0) return split(group, at, 63 - std::countl_zero(varies));
            if (!text_goes_on(every, at)) return;
            at += chunk_bytes;
            take_chunk(group, at);
        }
    }

private:
    // Whether keys whose six bytes from at are the item's go on after them
    // (a chunk whose last byte is 0 holds the end of its text).
    static bool text_goes_on(std::uint64_t item, std::size_t at) {
        return (item >> rec_bits & 0xFF) != 0 && at + chunk_bytes < key_width<Record>();
    }

    void take_chunk(std::span<std::uint64_t> group, std::size_t at) const {
        for (std::uint64_t& item : group) item = chunk_at<Record>(keys_[item & rec_mask], at) | (item & rec_mask);
    }

    void split(std::span<std::uint64_t> group, std::size_t at, int top) {
        if (group.size() > wide_group)
            split_on<11>(group, at, top);
        else if (group.size() > narrow_group)
            split_on<8>(group, at, top);
        else
            split_on<6>(group, at, top);
    }

    // Splits the group on the digit_bits bits from top (the highest that
    // varies) down into parts, each in the order it had, and sorts the
    // parts.
    template <int digit_bits>
    void split_on(std::span<std::uint64_t> group, std::size_t at, int top) {
        constexpr std::size_t values = std::size_t{1} << digit_bits;
        const int shift = std::max(top + 1 - digit_bits, rec_bits);
        auto digit = [shift](std::uint64_t item) { return static_cast<std::size_t>(item >> shift) & (values - 1); };
        std::array<std::uint32_t, values> next{};  // counts, then where each part's next item goes
        for (const std::uint64_t item : group) ++next[digit(item)];
        std::uint32_t start = 0;
        for (std::uint32_t& n : next) start += std::exchange(n, start);
        for (const std::uint64_t item : group) spare_[next[digit(item)]++] = item;
        std::copy_n(spare_.begin(), group.size(), group.begin());
        std::uint32_t from = 0;
        for (const std::uint32_t end : next) {
            if (end - from > 1) sort(group.subspan(from, end - from), at);
            from = end;
        }
    }

    // A short group is put in order by counting for each item the items
    // below it (no two are equal: their positions differ), which takes no
    // branch that depends on the keys.
    void sort_short(std::span<std::uint64_t> group, std::size_t at) {
        for (const std::uint64_t item : group) {
            std::size_t below = 0;
            for (const std::uint64_t other : group) below += other < item;
            spare_[below] = item;
        }
        std::copy_n(spare_.begin(), group.size(), group.begin());
        // Runs of equal bytes whose texts go on are sorted on the next six.
        for (std::size_t i = 0; i < group.size();) {
            const std::uint64_t bytes = group[i] >> rec_bits;
            std::size_t j = i + 1;
            while (j < group.size() && group[j] >> rec_bits == bytes) ++j;
            if (j - i > 1 && text_goes_on(group[i], at)) {
                const std::span<std::uint64_t> run = group.subspan(i, j - i);
                take_chunk(run, at + chunk_bytes);
                sort(run, at + chunk_bytes);
            }
            i = j;
        }
    }

    const SortKey<Record>* keys_;  // by position
    std::span<std::uint64_t> spare_;
};

}  // namespace

template <typename Record>
std::optional<Found<Record>> find_master(OpenFiles& files, MasterSearch mode, std::string_view key_text,
                                         std::int32_t key_number) {
    if (search_kind(mode) != master_kind_of<Record>) return std::nullopt;
    // A key the search does not use, or an empty one, would only ever find
    // empty records.
    if (searches_text(mode) ? key_text.empty() : key_number == 0) return std::nullopt;
    // The file is read from record 0, block by block from its start; record
    // 0 never matches: its number means "not found".
    for (const auto& [rec, record] : files.read<Record>().scan(0)) {
        if (rec > 0 && matches(mode, record, key_text, key_number))
            return Found<Record>{static_cast<std::int16_t>(rec), record};
    }
    return std::nullopt;
}

std::int16_t find_master_record(Module& m, MasterSearch mode, std::string_view key_text, std::int32_t key_number) {
    auto find = [&](auto kind) -> std::int16_t {
        const auto found = find_master<decltype(kind)>(m, mode, key_text, key_number);
        return found ? found->rec : 0;
    };
    switch (search_kind(mode)) {
    case MasterKind::sales_tax: return find(SalesTaxRecord());
    case MasterKind::terms: return find(TermsRecord());
    case MasterKind::customer: return find(CustomerRecord());
    case MasterKind::salesperson: return find(SalespersonRecord());
    case MasterKind::marketing_account: return find(MarketingAccountRecord());
    case MasterKind::invoice: return find(InvoiceHeader());
    }
    return 0;
}

template <typename Record>
std::int16_t read_master_record(OpenFiles& files, std::int32_t rec, Record& current) {
    Module& m = files.module();
    if (rec == 0) {
        if (m.switches.development_mode) {
            ui::put_text(m.display, std::string("\n\r Attempting to read Rec. 0  ") + Record::file_name);
            if (m.console().read_key() == key::ctrl_end) throw LeaveModule{0};
        }
        current.clear();
        return 0;
    }
    // A record number no record can have reads nothing (the file is
    // opened all the same).
    const std::int32_t n = rec > 0 && rec <= max_record_number ? rec : -1;
    if (const auto read = files.record<Record>(n, File::Mode::update)) current = *read;
    return static_cast<std::int16_t>(rec);
}

namespace {

// Writes record n of the file. A write that fails may have been cut short
// and left the record half new, half old: what it held is put back, so the
// file is as it was (a record added at the end is cut off by the file
// layer). When putting it back fails too, the refusal says so.
template <typename Record>
Written write_or_put_back(RecordFile<Record>& file, std::int32_t n, const Record& record, const char* file_name) {
    const std::optional<Record> before = file.read(n);
    if (file.write(n, record)) return {static_cast<std::int16_t>(n), {}};
    if (before && !file.write(n, *before))
        return Written::refused(std::string("CAN'T WRITE ") + file_name + " - RECORD " + std::to_string(n) +
                                " IS LEFT DAMAGED");
    return Written::refused(std::string("CAN'T WRITE ") + file_name + " - RECORD NOT SAVED");
}

}  // namespace

template <typename Record>
Written store_master_record(Module& m, std::int32_t rec, const Record& current) {
    constexpr MasterKind kind = master_kind_of<Record>;
    const MasterKindInfo& info = master_kind_info(kind);
    const std::string not_saved = std::string("CAN'T WRITE ") + info.file_name + " - RECORD NOT SAVED";
    if (rec < 0 || rec > max_record_number) return {};
    RecordFile<Record> file = open_update<Record>(m);
    std::int32_t n = rec;
    if (n == 0) {
        bool& no_free_slot = m.flags.master_no_free_slot[static_cast<int>(kind)];
        if (!no_free_slot && kind != MasterKind::invoice) n = find_free_slot<Record>(m, file);
        if (n == 0) {
            // From now on this run appends: records emptied later are
            // reused only after the next start.
            no_free_slot = true;
            n = file.count();
            if (n >= max_record_number)
                return Written::refused(std::string(info.file_name) + " IS FULL - NO ROOM FOR ANOTHER RECORD");
            if constexpr (kind != MasterKind::invoice) {
                // A file without its reserved record gets one first, so
                // that no live record is ever number 0 ("none").
                if (n == 0) {
                    if (!file.write(0, Record::reserved())) return Written::refused(not_saved);
                    n = 1;
                }
            }
        }
    }
    return write_or_put_back(file, n, current, info.file_name);
}

template <typename Record>
std::int16_t write_master_record(Module& m, std::int32_t rec, const Record& current) {
    const Written written = store_master_record(m, rec, current);
    tell_refusal(m, written);
    return written.rec;
}

template <typename Record>
MasterTable<Record> load_master_table(OpenFiles& files) {
    static_assert(master_kind_of<Record> != MasterKind::invoice, "no table of invoices is loaded");
    Module& m = files.module();
    const MasterKindInfo& info = master_kind_info(master_kind_of<Record>);
    const RecordFile<Record>& file = files.read<Record>();
    const std::int32_t count = file.addressable_count();
    MasterTable<Record> table;
    table.memory = allocate_working(m, info.label, static_cast<std::uint32_t>(count) * Record::size);

    // Record 0 is reserved whatever it holds and empty records are left
    // out; the key of every other record is taken (and its first byte
    // counted) while its block of the file is fresh in the cache.
    const auto total = static_cast<std::size_t>(count);
    const std::unique_ptr<SortKey<Record>[]> taken(new SortKey<Record>[total]);  // in file order
    const std::unique_ptr<std::uint32_t[]> taken_rec(new std::uint32_t[total]);
    std::size_t n = 0;
    std::array<std::uint32_t, 256> next{};  // by first key byte: counts, then where the next key goes
    auto sift = [&](std::size_t from, std::size_t to) {
        for (auto rec = static_cast<std::uint32_t>(from); rec < to; ++rec) {
            Record& r = table.record(rec);
            if constexpr (std::is_same_v<Record, SalespersonRecord>) r.set_self_rec(static_cast<std::int16_t>(rec));
            if (rec == 0 || r.is_free()) continue;
            take_key(r, taken[n]);
            taken_rec[n++] = rec;
            ++next[taken[n - 1][0]];
        }
    };
    table.read_.reset(new std::uint8_t[std::max<std::size_t>(total, 1) * Record::size]);
    table.base_ = table.read_.get();
    std::size_t got = 0;
    while (got < total) {
        const std::size_t want = std::min<std::size_t>(block_records<Record>(), total - got);
        const std::size_t read = file.file().read_at(file.offset_of(static_cast<std::int32_t>(got)),
                                                     std::span(table.base_ + got * Record::size, want * Record::size)) /
                                 Record::size;
        sift(got, got + read);
        got += read;
        if (read < want) break;
    }

    // The keys laid out by their first byte, each part in file order.
    std::array<std::uint32_t, 256> part_end{};
    std::uint32_t start = 0;
    for (std::size_t b = 0; b < next.size(); ++b) part_end[b] = start += std::exchange(next[b], start);
    const std::unique_ptr<SortKey<Record>[]> keys(new SortKey<Record>[n]);  // by position
    const std::unique_ptr<std::uint32_t[]> rec_at(new std::uint32_t[n]);
    const std::unique_ptr<std::uint64_t[]> item_memory(new std::uint64_t[n]);
    const std::span<std::uint64_t> items(item_memory.get(), n);
    for (std::size_t k = 0; k < n; ++k) {
        const std::uint32_t at = next[taken[k][0]]++;
        keys[at] = taken[k];
        rec_at[at] = taken_rec[k];
        items[at] = chunk_at<Record>(keys[at], 0) | at;
    }

    const std::unique_ptr<std::uint64_t[]> spare(new std::uint64_t[n]);
    GroupSort<Record> sorter(keys.get(), std::span(spare.get(), n));
    std::uint32_t from = 0;
    for (const std::uint32_t end : part_end) {
        if (end - from > 1) sorter.sort(items.subspan(from, end - from), 0);
        from = end;
    }
    table.order_.resize(n);
    for (std::size_t i = 0; i < n; ++i) table.order_[i] = rec_at[items[i] & rec_mask];
    return table;
}

CustomerArea allocate_customer_records(Module& m, int count) {
    const int n = std::max(count, 1);
    CustomerArea area;
    area.memory = allocate_working(m, "CUSTOMER NUMBER", static_cast<std::uint32_t>(n) * CustomerRecord::size);
    area.records.resize(static_cast<std::size_t>(n));
    return area;
}

std::int32_t master_key_number(std::string_view text) {
    return entry::typed_whole(text, entry::int16_low, entry::int16_high).value_or(0);
}

#define QK_MASTER_ACCESS(Record)                                                                          \
    template std::optional<Found<Record>> find_master<Record>(OpenFiles&, MasterSearch, std::string_view, \
                                                              std::int32_t);                              \
    template std::int16_t read_master_record<Record>(OpenFiles&, std::int32_t, Record&);                  \
    template Written store_master_record<Record>(Module&, std::int32_t, const Record&);                   \
    template std::int16_t write_master_record<Record>(Module&, std::int32_t, const Record&);
#define QK_MASTER_TABLE(Record) template MasterTable<Record> load_master_table<Record>(OpenFiles&);

QK_MASTER_ACCESS(SalesTaxRecord)
QK_MASTER_ACCESS(TermsRecord)
QK_MASTER_ACCESS(CustomerRecord)
QK_MASTER_ACCESS(SalespersonRecord)
QK_MASTER_ACCESS(MarketingAccountRecord)
QK_MASTER_ACCESS(InvoiceHeader)
QK_MASTER_TABLE(SalesTaxRecord)
QK_MASTER_TABLE(TermsRecord)
QK_MASTER_TABLE(CustomerRecord)
QK_MASTER_TABLE(SalespersonRecord)
QK_MASTER_TABLE(MarketingAccountRecord)

#undef QK_MASTER_ACCESS
#undef QK_MASTER_TABLE

}  // namespace qk
