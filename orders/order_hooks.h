#pragma once

// What the order operations need from the folders after this one (the
// shipping history), wired in by the program.

#include <functional>
#include <string_view>

#include "frame/module.h"

namespace qk {

struct OrderHooks {
    // True when the sales order history holds an order with this number:
    // a closed order's number is never given to a new order.
    std::function<bool(Module&, std::string_view number)> number_in_history;
};

}  // namespace qk
