#include "orders/order_chains.h"

#include "frame/record_access.h"
#include "orders/file_faults.h"
#include "orders/item_io.h"
#include "orders/line_free_list.h"
#include "orders/sales_order_files.h"

namespace qk {

using orders_detail::item_count;
using orders_detail::read_item;
using orders_detail::write_item;

namespace {

// A chain change that cannot write one of its records stops: its other
// records must not be written after it.
void written(OpenFiles& files, std::int16_t rec) {
    if (rec == 0) write_failed(files.module(), SalesOrderLine::file_name);
}
void header_written(OpenFiles& files, std::int16_t rec) {
    if (rec == 0) write_failed(files.module(), SalesOrderHeader::file_name);
}

// The neighbours of a line as the chains change them: read and written one
// by one through the line access, just before each change.
struct LineRecords {
    OpenFiles& files;
    SalesOrderLine read(std::int16_t n) const {
        SalesOrderLine line;
        read_line(files, n, line);
        return line;
    }
    void write(std::int16_t n, const SalesOrderLine& line) const { written(files, write_line(files, n, line)); }
};

template <typename Owner>
std::vector<OrderLine> collect(OpenFiles& files, const LinkedList<SalesOrderLine, Owner>& chain, const Owner& owner) {
    std::vector<OrderLine> out;
    if ((owner.*chain.head)() == 0) return out;
    walk_or_leave(files.module(), chain, files.read<SalesOrderLine>(), owner,
                  [&](std::int16_t rec, const SalesOrderLine& line) {
                      out.push_back({rec, line});
                  });
    return out;
}

// A link that may be followed or stored: 0, or a record of the file.
bool valid_link(std::int32_t link, std::int32_t count) { return link == 0 || (link > 0 && link < count); }

}  // namespace

std::vector<OrderLine> order_lines(Module& m, const SalesOrderHeader& header) {
    OpenFiles files(m);
    return order_lines(files, header);
}

std::vector<OrderLine> order_lines(OpenFiles& files, const SalesOrderHeader& header) {
    return collect(files, order_line_chain, header);
}

std::vector<OrderLine> item_lines(Module& m, const ItemRecord& item) {
    OpenFiles files(m);
    return collect(files, item_line_chain, item);
}

std::int16_t count_lines(Module& m, const SalesOrderHeader& header, SalesOrderLine& last) {
    std::int16_t count = 0;
    if (header.first_line_link() == 0) return 0;
    const RecordFile<SalesOrderLine> lines = open_read<SalesOrderLine>(m);
    walk_or_leave(m, order_line_chain, lines, header, [&](std::int16_t, const SalesOrderLine& line) {
        ++count;
        last = line;
    });
    return count;
}

std::int16_t count_lines(Module& m, const SalesOrderHeader& header) {
    SalesOrderLine last;
    return count_lines(m, header, last);
}

std::int16_t count_lines(OpenFiles& files, const SalesOrderHeader& header) {
    if (header.first_line_link() == 0) return 0;
    std::int16_t count = 0;
    walk_or_leave(files.module(), order_line_chain, files.read<SalesOrderLine>(), header,
                  [&](std::int16_t, const SalesOrderLine&) { ++count; });
    return count;
}

std::int16_t append_line(Module& m, std::int16_t header_rec, SalesOrderHeader& header, std::int16_t item_rec,
                         ItemRecord& item, SalesOrderLine& line) {
    OpenFiles files(m);
    return append_line(files, header_rec, header, item_rec, item, line);
}

std::int16_t append_line(Module& m, std::int16_t header_rec, SalesOrderHeader& header, SalesOrderLine& line) {
    ItemRecord unused;
    return append_line(m, header_rec, header, 0, unused, line);
}

std::int16_t append_line(OpenFiles& files, std::int16_t header_rec, SalesOrderHeader& header, SalesOrderLine& line) {
    ItemRecord unused;
    return append_line(files, header_rec, header, 0, unused, line);
}

std::int16_t append_line(OpenFiles& files, std::int16_t header_rec, SalesOrderHeader& header, std::int16_t item_rec,
                         ItemRecord& item, SalesOrderLine& line) {
    Module& m = files.module();
    // Both chains are followed to their ends before anything is taken or
    // written, so a damaged chain or a full file changes nothing.
    std::int16_t item_last = 0;
    std::int16_t order_last = 0;
    {
        const RecordFile<SalesOrderLine>& lines = files.read<SalesOrderLine>();
        if (item_rec != 0) item_last = last_or_leave(m, item_line_chain, lines, item);
        order_last = last_or_leave(m, order_line_chain, lines, header);
    }
    const std::int16_t c = take_free_record<SalesOrderLine>(files, m.flags.so_line_list_used_up);

    // The neighbours are read again just before each change: the last line of
    // the item and of the order may be one and the same record.
    LineRecords records{files};
    if (item_rec != 0) {
        item_line_chain.append(
            records, item, [&](const ItemRecord& changed) { write_item(files, item_rec, changed); }, item_last, c,
            line);
    } else {
        line.set_prev_item_line_link(0);
        line.set_next_item_line_link(0);
    }
    const auto before = order_line_chain.append(
        records, header,
        [&](const SalesOrderHeader& changed) { header_written(files, write_so_header(files, header_rec, changed)); },
        order_last, c, line);

    line.set_so_rec(header_rec);
    line.set_item_rec(item_rec);
    line.set_line_no(before ? static_cast<std::int16_t>(before->line_no() + 1) : std::int16_t{1});
    written(files, write_line(files, c, line));
    return c;
}

void remove_line(Module& m, std::int16_t r, SalesOrderLine& line, SalesOrderHeader& header, ItemRecord& item) {
    OpenFiles files(m);
    remove_line(files, r, line, header, item);
}

void remove_line(OpenFiles& files, std::int16_t r, SalesOrderLine& line, SalesOrderHeader& header, ItemRecord& item) {
    Module& m = files.module();
    // A line that is free already is on no chain.
    if (line.is_free()) return;
    // Every link is checked before the first write, so a damaged line is
    // reported with its neighbours untouched.
    {
        const std::int32_t lines = files.read<SalesOrderLine>().count();
        if (r < 1 || r >= lines) chain_damaged(m, SalesOrderLine::file_name, r);
        const std::int32_t links[] = {line.prev_line_link(), line.next_line_link(), line.prev_item_line_link(),
                                      line.next_item_line_link()};
        for (std::int32_t link : links) {
            if (!valid_link(link, lines)) chain_damaged(m, SalesOrderLine::file_name, link);
        }
        if (line.item_rec() != 0 && !valid_link(line.item_rec(), item_count(files))) {
            chain_damaged(m, ItemRecord::file_name, line.item_rec());
        }
        if (line.prev_line_link() == 0 && !valid_link(line.so_rec(), count_so_records(files))) {
            chain_damaged(m, SalesOrderHeader::file_name, line.so_rec());
        }
    }

    LineRecords records{files};
    if (line.item_rec() != 0) {
        item_line_chain.unlink(records, line, [&](auto set_head) {
            read_item(files, line.item_rec(), item);
            set_head(item);
            write_item(files, line.item_rec(), item);
        });
    }
    order_line_chain.unlink(records, line, [&](auto set_head) {
        read_so_header(files, line.so_rec(), header);
        set_head(header);
        header_written(files, write_so_header(files, line.so_rec(), header));
    });

    line.set_item_rec(0);
    line.set_so_rec(0);
    written(files, write_line(files, r, line));
}

}  // namespace qk
