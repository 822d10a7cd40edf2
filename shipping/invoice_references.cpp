#include "shipping/invoice_references.h"

#include "frame/memory_check.h"
#include "masters/master_access.h"
#include "shipping/invoice_records.h"

namespace qk {

bool invoice_refers_to_terms(Module& m, std::int16_t terms_rec) {
    auto memory = allocate_working(m, "INVOICE", static_cast<std::uint32_t>(InvoiceHeader::size));
    InvoiceHeader invoice;
    return find_master_record(m, MasterSearch::invoice_terms_rec, {}, terms_rec, invoice) != 0;
}

}  // namespace qk
