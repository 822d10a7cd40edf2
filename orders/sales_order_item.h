#pragma once

// The item that stands for a whole inventory order in the suite's item
// file, so that the manufacturing module can plan the order like an
// assembled item: its number is "SO-" and the order number, its product
// structure has one link per inventory line with a positive quantity (the
// quantity as qty_per), and it and the order's header point at each other
// (so_link, so_item_rec).

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "frame/module.h"
#include "frame/open_files.h"
#include "orders/order_chains.h"
#include "records/item.h"
#include "records/sales_order.h"

namespace qk {

// Shown (with the item number) when an item of the order's number exists
// that the module did not make for an order: it is left alone.
inline constexpr const char* so_item_refused_text = "\n\n\r Item %s is not a Sales Order item; this order keeps none.";

// "SO-" and the order number.
std::string so_item_number(std::string_view so_no);

// What keeping the item will do, found out before anything is written.
struct SoItemPlan {
    enum class Action {
        create,         // a new item, appended and entered into the index
        reuse_emptied,  // the index names an emptied record: the item is made there again
        refresh,        // the order's item exists: its price and back link are renewed
        refused,        // an item of that number that is not a sales order item
    };
    Action action = Action::create;
    std::string number;
    // The item's record (not for create) and, for refresh, the item as read.
    std::int16_t rec = 0;
    ItemRecord item;
    // Whether the structure is built anew, and from which lines: their
    // items and quantities ordered, in line order.
    bool rebuild = false;
    struct Component {
        std::int16_t item_rec;
        float qty;
    };
    std::vector<Component> components;
};

// Looks the item up in the item number index and checks what the writes
// will follow: the index's record, the lines' items, and room for a new
// item and for the structure links. A damaged link or a full file leaves
// the module here, before anything is written.
SoItemPlan plan_so_item(OpenFiles& files, const SalesOrderHeader& header, std::span<const OrderLine> lines,
                        bool rebuild);

// Carries the plan out for the order in header record header_rec: writes
// the item (its unit price the order's price, its so_link header_rec) and,
// when planned, its structure. Returns the item's record, 0 when refused.
std::int16_t keep_so_item(OpenFiles& files, const SoItemPlan& plan, std::int16_t header_rec,
                          const SalesOrderHeader& header);

}  // namespace qk
