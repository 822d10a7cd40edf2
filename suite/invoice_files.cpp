/*
 * Both functions start from a default record and set just the fields that mark it reserved.
 */
#include "suite/invoice_files.h"

namespace qk::suite {

InvoiceHeader reserved_invoice_header() {
    InvoiceHeader h;
    // The literal is split to end the hex escape, which would otherwise swallow the digits after
    // it.
    h.set_so_no("\x01" "234567890");
    return h;
}

InvoiceLine reserved_invoice_line() {
    InvoiceLine l;
    l.set_invoice_rec(32767);
    l.set_item_no("\x01" "23456789012345");
    l.set_prev_line_link(-1);
    l.set_next_line_link(-1);
    return l;
}

}  // namespace qk::suite
