#pragma once

// Whether an invoice still refers to a terms code: the check before the
// code is deleted.

#include <cstdint>

#include "frame/module.h"

namespace qk {

bool invoice_refers_to_terms(Module& m, std::int16_t terms_rec);

}  // namespace qk
