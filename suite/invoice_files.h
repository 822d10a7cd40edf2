#pragma once

#include "shipping/invoice_records.h"

namespace qk::suite {

// Records 0 of the invoice files, reserved by the accounting module so that
// record number 0 means "none" in the links.
InvoiceHeader reserved_invoice_header();
InvoiceLine reserved_invoice_line();

}  // namespace qk::suite
