/*
 * Looks for an invoice header whose terms_rec equals the given record number; a search result of 0
 * means none does.
 */
#include "shipping/invoice_references.h"

#include "frame/memory_check.h"
#include "masters/master_access.h"
#include "records/invoice.h"

namespace qk {

bool invoice_refers_to_terms(Module& m, std::int16_t terms_rec) {
    auto memory = allocate_working(m, "INVOICE", static_cast<std::uint32_t>(InvoiceHeader::size));
    return find_master_record(m, MasterSearch::invoice_terms_rec, {}, terms_rec) != 0;
}

}  // namespace qk
