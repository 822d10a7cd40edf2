#include "orders/order_chains.h"

#include "frame/record_access.h"
#include "orders/file_faults.h"
#include "orders/item_io.h"
#include "orders/line_free_list.h"
#include "orders/sales_order_files.h"
#include "platform/chain_walk.h"

namespace qk {

using orders_detail::item_count;
using orders_detail::read_item;
using orders_detail::write_item;

namespace {

enum class Chain { order, item };

std::int16_t next_of(const SalesOrderLine& line, Chain chain) {
    return chain == Chain::order ? line.next_line_link() : line.next_item_line_link();
}

// Follows a chain from first, calling visit(rec, line) for each line.
template <typename Visit>
void walk(Module& m, RecordFile& lines, std::int16_t first, Chain chain, Visit visit) {
    ChainWalk guard(lines.count());
    std::int32_t link = first;
    while (guard.follow(link)) {
        SalesOrderLine line;
        lines.read(link, line);
        visit(static_cast<std::int16_t>(link), line);
        link = next_of(line, chain);
    }
    if (guard.damaged()) chain_damaged(m, so_line_file, link);
}

std::vector<OrderLine> collect(Module& m, std::int16_t first, Chain chain) {
    std::vector<OrderLine> out;
    if (first == 0) return out;
    RecordFile lines = open_read<SalesOrderLine>(m, so_line_file);
    walk(m, lines, first, chain, [&](std::int16_t rec, const SalesOrderLine& line) { out.push_back({rec, line}); });
    return out;
}

// The last line of a chain, 0 when the chain is empty.
std::int16_t last_of(Module& m, RecordFile& lines, std::int16_t first, Chain chain, SalesOrderLine& last) {
    std::int16_t at = 0;
    walk(m, lines, first, chain, [&](std::int16_t rec, const SalesOrderLine& line) {
        at = rec;
        last = line;
    });
    return at;
}

// A link that may be followed or stored: 0, or a record of the file.
bool valid_link(std::int32_t link, std::int32_t count) { return link == 0 || (link > 0 && link < count); }

}  // namespace

std::vector<OrderLine> order_lines(Module& m, const SalesOrderHeader& header) {
    return collect(m, header.first_line_link(), Chain::order);
}

std::vector<OrderLine> item_lines(Module& m, const ItemRecord& item) {
    return collect(m, item.first_so_line_link(), Chain::item);
}

std::int16_t count_lines(Module& m, const SalesOrderHeader& header, SalesOrderLine& last) {
    std::int16_t count = 0;
    if (header.first_line_link() == 0) return 0;
    RecordFile lines = open_read<SalesOrderLine>(m, so_line_file);
    walk(m, lines, header.first_line_link(), Chain::order, [&](std::int16_t, const SalesOrderLine& line) {
        ++count;
        last = line;
    });
    return count;
}

std::int16_t count_lines(Module& m, const SalesOrderHeader& header) {
    SalesOrderLine last;
    return count_lines(m, header, last);
}

std::int16_t append_line(Module& m, std::int16_t header_rec, SalesOrderHeader& header, std::int16_t item_rec,
                         ItemRecord& item, SalesOrderLine& line) {
    // Both chains are followed to their ends before anything is taken or
    // written, so a damaged chain or a full file changes nothing.
    std::int16_t item_last = 0;
    std::int16_t order_last = 0;
    SalesOrderLine last;
    {
        RecordFile lines = open_read<SalesOrderLine>(m, so_line_file);
        if (item_rec != 0) item_last = last_of(m, lines, item.first_so_line_link(), Chain::item, last);
        order_last = last_of(m, lines, header.first_line_link(), Chain::order, last);
    }
    const std::int16_t c =
        take_free_record(m, so_line_list_file, so_line_file, SalesOrderLine::size, m.flags.so_line_list_used_up);

    // The neighbours are read again just before each change: the last line of
    // the item and of the order may be one and the same record.
    SalesOrderLine neighbour;
    if (item_rec != 0) {
        if (item_last == 0) {
            item.set_first_so_line_link(c);
            write_item(m, item_rec, item);
        } else {
            read_line(m, item_last, neighbour);
            neighbour.set_next_item_line_link(c);
            write_line(m, item_last, neighbour);
        }
    }
    std::int16_t line_no = 1;
    if (order_last == 0) {
        header.set_first_line_link(c);
        write_so_header(m, header_rec, header);
    } else {
        read_line(m, order_last, neighbour);
        line_no = static_cast<std::int16_t>(neighbour.line_no() + 1);
        neighbour.set_next_line_link(c);
        write_line(m, order_last, neighbour);
    }

    line.set_so_rec(header_rec);
    line.set_item_rec(item_rec);
    line.set_line_no(line_no);
    line.set_prev_item_line_link(item_last);
    line.set_next_item_line_link(0);
    line.set_prev_line_link(order_last);
    line.set_next_line_link(0);
    write_line(m, c, line);
    return c;
}

std::int16_t append_line(Module& m, std::int16_t header_rec, SalesOrderHeader& header, SalesOrderLine& line) {
    ItemRecord unused;
    return append_line(m, header_rec, header, 0, unused, line);
}

void remove_line(Module& m, std::int16_t r, SalesOrderLine& line, SalesOrderHeader& header, ItemRecord& item) {
    // A line that is free already is on no chain.
    if (line.so_rec() == 0) return;
    // Every link is checked before the first write, so a damaged line is
    // reported with its neighbours untouched.
    {
        const std::int32_t lines = open_read<SalesOrderLine>(m, so_line_file).count();
        if (r < 1 || r >= lines) chain_damaged(m, so_line_file, r);
        const std::int32_t links[] = {line.prev_line_link(), line.next_line_link(), line.prev_item_line_link(),
                                      line.next_item_line_link()};
        for (std::int32_t link : links) {
            if (!valid_link(link, lines)) chain_damaged(m, so_line_file, link);
        }
        if (line.item_rec() != 0 && !valid_link(line.item_rec(), item_count(m))) {
            chain_damaged(m, item_file_name, line.item_rec());
        }
        if (line.prev_line_link() == 0 && !valid_link(line.so_rec(), count_so_records(m))) {
            chain_damaged(m, so_header_file, line.so_rec());
        }
    }

    SalesOrderLine neighbour;
    if (line.item_rec() != 0) {
        if (line.prev_item_line_link() != 0) {
            read_line(m, line.prev_item_line_link(), neighbour);
            neighbour.set_next_item_line_link(line.next_item_line_link());
            write_line(m, line.prev_item_line_link(), neighbour);
        } else {
            read_item(m, line.item_rec(), item);
            item.set_first_so_line_link(line.next_item_line_link());
            write_item(m, line.item_rec(), item);
        }
        if (line.next_item_line_link() != 0) {
            read_line(m, line.next_item_line_link(), neighbour);
            neighbour.set_prev_item_line_link(line.prev_item_line_link());
            write_line(m, line.next_item_line_link(), neighbour);
        }
    }

    if (line.prev_line_link() != 0) {
        read_line(m, line.prev_line_link(), neighbour);
        neighbour.set_next_line_link(line.next_line_link());
        write_line(m, line.prev_line_link(), neighbour);
    } else {
        read_so_header(m, line.so_rec(), header);
        header.set_first_line_link(line.next_line_link());
        write_so_header(m, line.so_rec(), header);
    }
    if (line.next_line_link() != 0) {
        read_line(m, line.next_line_link(), neighbour);
        neighbour.set_prev_line_link(line.prev_line_link());
        write_line(m, line.next_line_link(), neighbour);
    }

    line.set_item_rec(0);
    line.set_so_rec(0);
    write_line(m, r, line);
}

}  // namespace qk
