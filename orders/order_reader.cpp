#include "orders/order_reader.h"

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
        const std::int32_t count = std::min(file_->count(), max_record_number);
        records_.resize(static_cast<std::size_t>(count));
        read_.assign(static_cast<std::size_t>(count), false);
    }
    return *file_;
}

template <typename Record>
std::int32_t CachedRecords<Record>::count(Module& m) {
    file(m);
    return static_cast<std::int32_t>(records_.size());
}

template <typename Record>
const Record& CachedRecords<Record>::get(Module& m, std::int32_t rec) {
    RecordFile& f = file(m);
    if (rec < 0 || rec >= static_cast<std::int32_t>(records_.size())) chain_damaged(m, file_name_, rec);
    const auto i = static_cast<std::size_t>(rec);
    if (!read_[i]) {
        if (!f.read(rec, records_[i])) chain_damaged(m, file_name_, rec);
        read_[i] = true;
    }
    return records_[i];
}

// The files of the reader.
template class CachedRecords<SalesOrderHeader>;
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
      accounts_(master_kind_info(MasterKind::marketing_account).file_name) {}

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
    if (!lines_) lines_.emplace(open_read<SalesOrderLine>(m_, so_line_file));
    ChainWalk guard(std::min(lines_->count(), max_record_number));
    std::int32_t link = first;
    while (guard.follow(link)) {
        SalesOrderLine line;
        if (!lines_->read(link, line)) chain_damaged(m_, so_line_file, link);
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
