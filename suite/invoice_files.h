#pragma once

#include <string>

#include "shipping/invoice_records.h"

namespace qk::suite {

// Records 0 of the invoice files, reserved by the accounting module so that
// record number 0 means "none" in the links.
InvoiceHeader reserved_invoice_header();
InvoiceLine reserved_invoice_line();

// Empty invoice files: QKINV.DAT and QKINVLN.DAT holding record 0 only, the
// free list QKILNPTR.DAT holding entry 0 only.
void write_empty_invoice_files(const std::string& data_dir);

}  // namespace qk::suite
