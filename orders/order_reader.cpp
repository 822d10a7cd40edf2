#include "orders/order_reader.h"

#include <algorithm>

#include "frame/item_file.h"
#include "frame/record_access.h"
#include "masters/master_access.h"
#include "orders/file_faults.h"
#include "orders/sales_order_files.h"
#include "platform/chain_walk.h"

namespace qk {

template <typename Record>
RecordFile& CachedRecords<Record>::file(Module& m) {
    if (!file_) {
        file_.emplace(open_read<Record>(m, file_name_));
        count_ = std::min(file_->count(), max_record_number);
        blocks_.resize(static_cast<std::size_t>((count_ + block_records - 1) / block_records));
    }
    return *file_;
}

template <typename Record>
std::int32_t CachedRecords<Record>::count(Module& m) {
    file(m);
    return count_;
}

template <typename Record>
void CachedRecords<Record>::read_block(Module& m, std::size_t block) {
    const std::int32_t first = static_cast<std::int32_t>(block) * block_records;
    const auto n = static_cast<std::size_t>(std::min(block_records, count_ - first));
    std::vector<std::uint8_t> bytes(n * Record::size);
    if (file_->file().read_at(file_->offset_of(first), bytes) != bytes.size()) chain_damaged(m, file_name_, first);
    std::vector<Record>& records = blocks_[block];
    records.resize(n);
    for (std::size_t i = 0; i < n; ++i)
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(i * Record::size), Record::size,
                    records[i].bytes().begin());
}

template <typename Record>
const Record& CachedRecords<Record>::get(Module& m, std::int32_t rec) {
    file(m);
    if (rec < 0 || rec >= count_) chain_damaged(m, file_name_, rec);
    const auto block = static_cast<std::size_t>(rec / block_records);
    if (blocks_[block].empty()) read_block(m, block);
    return blocks_[block][static_cast<std::size_t>(rec % block_records)];
}

// The files of the reader.
template class CachedRecords<SalesOrderHeader>;
template class CachedRecords<SalesOrderLine>;
template class CachedRecords<ItemRecord>;
template class CachedRecords<NonInventoryRecord>;
template class CachedRecords<CustomerRecord>;
template class CachedRecords<TermsRecord>;
template class CachedRecords<SalesTaxRecord>;
template class CachedRecords<SalespersonRecord>;
template class CachedRecords<MarketingAccountRecord>;

OrderReader::OrderReader(Module& m)
    : m_(m),
      headers_(so_header_file),
      items_(item_file_name),
      nonstock_(nonstock_file),
      customers_(master_kind_info(MasterKind::customer).file_name),
      terms_(master_kind_info(MasterKind::terms).file_name),
      taxes_(master_kind_info(MasterKind::sales_tax).file_name),
      salespersons_(master_kind_info(MasterKind::salesperson).file_name),
      accounts_(master_kind_info(MasterKind::marketing_account).file_name),
      lines_(so_line_file) {}

const SalesOrderHeader& OrderReader::header(std::int16_t rec) {
    // Record 0 is the reserved record, never an order.
    if (rec < 1) chain_damaged(m_, so_header_file, rec);
    const SalesOrderHeader& h = headers_.get(m_, rec);
    if (h.is_free()) chain_damaged(m_, so_header_file, rec);
    return h;
}

std::vector<OrderLine> OrderReader::walk(std::int16_t first, bool item_chain, std::int16_t owner) {
    std::vector<OrderLine> out;
    if (first == 0) return out;
    ChainWalk guard(lines_.count(m_));
    std::int32_t link = first;
    while (guard.follow(link)) {
        const SalesOrderLine& line = lines_.get(m_, link);
        // A line of another order or item (or a free one) means the chain
        // was cut and joined wrongly.
        const std::int16_t line_owner = item_chain ? line.item_rec() : line.so_rec();
        if (line_owner != owner || line.is_free()) chain_damaged(m_, so_line_file, link);
        out.push_back({static_cast<std::int16_t>(link), line});
        link = item_chain ? line.next_item_line_link() : line.next_line_link();
    }
    if (guard.damaged()) chain_damaged(m_, so_line_file, link);
    return out;
}

std::vector<OrderLine> OrderReader::order_lines(std::int16_t header_rec, const SalesOrderHeader& header) {
    return walk(header.first_line_link(), false, header_rec);
}

std::vector<OrderLine> OrderReader::item_lines(std::int16_t item_rec, const ItemRecord& item) {
    return walk(item.first_so_line_link(), true, item_rec);
}

const ItemRecord& OrderReader::item(std::int16_t rec) {
    // Record 0 is the suite's, never an item of a line.
    if (rec < 1) chain_damaged(m_, item_file_name, rec);
    return items_.get(m_, rec);
}

const NonInventoryRecord& OrderReader::nonstock(std::int16_t rec) {
    static const NonInventoryRecord none{};
    return rec == 0 ? none : nonstock_.get(m_, rec);
}

template <typename Record>
const Record& OrderReader::master(CachedRecords<Record>& file, std::int16_t rec) {
    static const Record none{};
    if (rec == 0) return none;
    return file.get(m_, rec);
}

const CustomerRecord& OrderReader::customer(std::int16_t rec) { return master(customers_, rec); }
const TermsRecord& OrderReader::terms(std::int16_t rec) { return master(terms_, rec); }
const SalesTaxRecord& OrderReader::sales_tax(std::int16_t rec) { return master(taxes_, rec); }
const SalespersonRecord& OrderReader::salesperson(std::int16_t rec) { return master(salespersons_, rec); }
const MarketingAccountRecord& OrderReader::account(std::int16_t rec) { return master(accounts_, rec); }

const std::string& OrderReader::date_text(ShopDay day) {
    auto found = dates_.find(day);
    if (found == dates_.end()) found = dates_.emplace(day, ui::shop_day_to_text(m_.display, day)).first;
    return found->second;
}

}  // namespace qk
