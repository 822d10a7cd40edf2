#include "suite/invoice_files.h"

#include "suite/free_list_file.h"
#include "suite/record_io.h"

namespace qk::suite {

InvoiceHeader reserved_invoice_header() {
    InvoiceHeader h;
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

void write_empty_invoice_files(const std::string& data_dir) {
    write_records(in_dir(data_dir, "QKINV.DAT"), std::vector<InvoiceHeader>{reserved_invoice_header()});
    write_records(in_dir(data_dir, "QKINVLN.DAT"), std::vector<InvoiceLine>{reserved_invoice_line()});
    write_free_list(in_dir(data_dir, "QKILNPTR.DAT"), {});
}

}  // namespace qk::suite
