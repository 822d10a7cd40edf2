/*
 * Reads item rows from CSV text whose first line names the columns, in whatever order the file
 * uses. A static table pairs the column names with functions that check a field and store it into
 * an ItemSpec. The header is resolved to pointers into that table, and those pointers then drive
 * the reading of the rows. Mistakes are gathered as text with their line numbers instead of
 * thrown, so one pass reports as many as it can; a bad header stops the reading, a bad row does
 * not.
 */
#include "suite/item_rows.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <string_view>

#include "suite/csv_rows.h"

namespace qk::suite {

namespace {

// The check and conversion of one column: it stores the field's value into
// the item, or says why it cannot.
using Store = std::function<std::optional<std::string>(const std::string& field, ItemSpec& item)>;

// A needed column must appear in the header; whether its field may be empty is decided by the
// store function, not by this flag.
struct Column {
    std::string name;
    bool needed;
    Store store;
};

// The most characters an item's text field holds: its width less the NUL.
constexpr std::size_t most_of(std::string_view field) { return field_named(ItemRecord::fields, field).width - 1; }

std::string upper(std::string s) {
    // The cast to unsigned char matters because toupper is undefined for negative char values.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    // The last non-blank is sure to exist once a first one was found. For "  AB " the positions
    // are 2 and 3, so the length is 3 - 2 + 1 = 2.
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// Returns nullopt when the text is fine, otherwise the tail of a sentence: read_row() puts the
// column name and the quoted value in front, as in: item_no "A B" holds a space. New reasons must
// fit that pattern.
std::optional<std::string> plain_text(const std::string& v, std::size_t most, bool spaces) {
    if (v.size() > most) return "is longer than " + std::to_string(most) + " characters";
    for (unsigned char c : v) {
        if (c < 0x20 || c > 0x7E) return "holds a character other than plain ASCII";
        if (c == ' ' && !spaces) return "holds a space";
    }
    return std::nullopt;
}

// An empty field keeps the item's default.
Store text(std::size_t most, bool spaces, std::string ItemSpec::*field) {
    // Captures by value, since the function lives on in the column table long after the arguments
    // of text() are gone.
    return [=](const std::string& v, ItemSpec& item) -> std::optional<std::string> {
        if (v.empty()) return std::nullopt;
        if (auto wrong = plain_text(v, most, spaces)) return wrong;
        // Text is stored in upper case, which later lets item numbers be compared without regard
        // to how they were typed.
        item.*field = upper(v);
        return std::nullopt;
    };
}

Store item_number() {
    const Store as_text = text(most_of("item_no"), false, &ItemSpec::item_no);
    return [=](const std::string& v, ItemSpec& item) -> std::optional<std::string> {
        // Checked here because the general text check takes an empty field as "keep the default",
        // and an item needs a number.
        if (v.empty()) return "is empty";
        // The module names the items it makes for sales orders "SO-" and the
        // order's number.
        if (upper(v).rfind("SO-", 0) == 0) return "begins with SO-, which the module keeps for its sales order items";
        return as_text(v, item);
    };
}

// Same arrangement as for the item number, but spaces are allowed inside the text.
Store description() {
    const Store as_text = text(most_of("description"), true, &ItemSpec::description);
    return [=](const std::string& v, ItemSpec& item) -> std::optional<std::string> {
        if (v.empty()) return "is empty";
        return as_text(v, item);
    };
}

Store amount(float ItemSpec::*field) {
    return [=](const std::string& v, ItemSpec& item) -> std::optional<std::string> {
        if (v.empty()) return std::nullopt;
        std::size_t digits = 0, points = 0;
        for (char c : v) {
            digits += std::isdigit(static_cast<unsigned char>(c)) != 0;
            points += c == '.';
        }
        // The result counts only if the text passes the test below: nothing but digits, with at
        // most one point. So "12.5" has 3 digits and 1 point for its 4 characters and passes,
        // while "-3" and "1e5" fall short of their length and "." has no digit.
        const double value = std::strtod(v.c_str(), nullptr);
        if (digits == 0 || points > 1 || digits + points != v.size() || value >= 1e7)
            return "is not an amount like 12.50 below 10000000";
        item.*field = static_cast<float>(value);
        return std::nullopt;
    };
}

// Stores a number from 0 to most into an integer field of the caller's width; most must fit that
// type, as the cast does not check. The why text is captured as a pointer, so it has to be a
// literal or something else that outlives the table.
template <typename Int>
Store whole(long most, Int ItemSpec::*field, long exclude = -1, const char* why = "") {
    return [=](const std::string& v, ItemSpec& item) -> std::optional<std::string> {
        if (v.empty()) return std::nullopt;
        // Nine digits at most keep strtol within even a 32-bit long; leading zeros count towards
        // the nine.
        bool digits = v.size() <= 9;
        for (char c : v) digits = digits && std::isdigit(static_cast<unsigned char>(c));
        const long n = digits ? std::strtol(v.c_str(), nullptr, 10) : -1;
        if (!digits || n > most) return "is not a whole number from 0 to " + std::to_string(most);
        // The default of -1 excludes nothing, because a value that gets this far is at least 0.
        if (n == exclude) return why;
        item.*field = static_cast<Int>(n);
        return std::nullopt;
    };
}

Store item_type() {
    return [](const std::string& v, ItemSpec& item) -> std::optional<std::string> {
        if (v.empty()) return std::nullopt;
        // Tests the single character directly, so "01" is refused although its value would be in
        // range.
        if (v.size() != 1 || v[0] < '1' || v[0] > '3') return "is not 1, 2 or 3";
        item.item_type = static_cast<std::int16_t>(v[0] - '0');
        return std::nullopt;
    };
}

// Built once and never changed afterwards. Its entries are identified by address in the header and
// row code, so the vector must not grow or be copied in between. The table order is also the order
// item_columns() reports.
const std::vector<Column>& columns() {
    static const std::vector<Column> table = {
        {"item_no", true, item_number()},
        {"description", true, description()},
        {"unit_of_measure", false, text(most_of("unit_of_measure"), true, &ItemSpec::unit_of_measure)},
        {"unit_price", false, amount(&ItemSpec::unit_price)},
        {"material_cost", false, amount(&ItemSpec::material_cost)},
        {"labor_cost", false, amount(&ItemSpec::labor_cost)},
        {"overhead_cost", false, amount(&ItemSpec::overhead_cost)},
        {"material_cost_2", false, amount(&ItemSpec::material_cost_2)},
        {"labor_cost_2", false, amount(&ItemSpec::labor_cost_2)},
        {"overhead_cost_2", false, amount(&ItemSpec::overhead_cost_2)},
        {"qty_on_hand", false, whole(99999999, &ItemSpec::qty_on_hand)},
        {"class_no", false,
         whole(32767, &ItemSpec::class_no, ItemRecord::sales_order_class,
               "is 980, the class of the items the module makes for sales orders")},
        {"item_type", false, item_type()},
        {"lead_time", false, whole(999, &ItemSpec::lead_time)},
    };
    return table;
}

// The column of each field of the header row, or the header's mistakes.
std::vector<const Column*> read_header(const CsvRow& header, std::vector<std::string>& errors) {
    // Keys are the lower-case table names, so header fields match whatever their case and
    // surrounding blanks.
    std::map<std::string, const Column*> by_name;
    for (const auto& c : columns()) by_name[c.name] = &c;
    std::vector<const Column*> order;
    std::vector<std::string> wrong;
    for (const auto& field : header.fields) {
        const std::string name = trimmed(field);
        std::string lower = name;
        for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        const auto found = by_name.find(lower);
        if (found == by_name.end()) {
            wrong.push_back("unknown column \"" + name + "\"");
        } else if (std::find(order.begin(), order.end(), found->second) != order.end()) {
            wrong.push_back("column " + lower + " is named twice");
        }
        // An unknown name still takes a place, so that positions in order match positions in the
        // row. The null pointer never reaches read_row(), since item_rows() stops when the header
        // has mistakes.
        order.push_back(found == by_name.end() ? nullptr : found->second);
    }
    for (const auto& c : columns())
        if (c.needed && std::find(order.begin(), order.end(), &c) == order.end())
            wrong.push_back("column " + c.name + " is missing");
    std::string line;
    for (const auto& w : wrong) line += (line.empty() ? "" : "; ") + w;
    // The header's mistakes become one entry, joined by semicolons, so that a line is reported
    // once.
    if (!line.empty()) errors.push_back("line " + std::to_string(header.line) + ": " + line);
    return order;
}

// The item of one row, or its line's mistakes joined.
std::optional<ItemSpec> read_row(const CsvRow& row, const std::vector<const Column*>& order, std::string& wrong) {
    if (!row.error.empty()) {
        wrong = row.error;
        return std::nullopt;
    }
    // With a different number of fields there is no telling which value belongs to which column,
    // so none is checked.
    if (row.fields.size() != order.size()) {
        wrong = std::to_string(row.fields.size()) + " fields where the first line names " +
                std::to_string(order.size()) + " columns";
        return std::nullopt;
    }
    ItemSpec item;
    // Rows without a type get 2, not the 1 that ItemSpec starts with. It is set before the loop so
    // that a filled item_type column can override it, while an empty field leaves it alone.
    item.item_type = 2;
    for (std::size_t i = 0; i < order.size(); ++i) {
        // Trimmed before the check, so a field of blanks counts as empty.
        const std::string value = trimmed(row.fields[i]);
        if (auto why = order[i]->store(value, item))
            wrong += (wrong.empty() ? "" : "; ") + order[i]->name + " \"" + value + "\" " + *why;
    }
    // An error in one field does not end the loop above, so the message covers the whole row. The
    // caller must pass wrong in empty, as leftover text would reject a good row.
    if (!wrong.empty()) return std::nullopt;
    return item;
}

}  // namespace

// Derived from the column table on first use, so the two cannot drift apart.
const std::vector<std::string>& item_columns() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const auto& c : columns()) n.push_back(c.name);
        return n;
    }();
    return names;
}

// Good rows are returned even when others failed, so a caller must look at errors before using
// rows. A header with no rows below it gives an empty result without an error.
ItemRowsRead item_rows(std::string_view csv_text) {
    ItemRowsRead read;
    const std::vector<CsvRow> rows = csv_rows(csv_text);
    if (rows.empty()) {
        read.errors.push_back("the file holds no line naming the columns");
        return read;
    }
    if (!rows[0].error.empty()) {
        read.errors.push_back("line " + std::to_string(rows[0].line) + ": " + rows[0].error);
        return read;
    }
    const std::vector<const Column*> order = read_header(rows[0], read.errors);
    if (!read.errors.empty()) return read;
    std::map<std::string, int> first_line;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        std::string wrong;
        std::optional<ItemSpec> item = read_row(rows[r], order, wrong);
        if (item) {
            // emplace keeps the first entry, so a third duplicate also points to the first line.
            // Numbers are already in upper case here, which makes "bolt" and "BOLT" the same item.
            // Rows that failed their own checks are not recorded and cannot cause a duplicate
            // message.
            const auto [seen, fresh] = first_line.emplace(item->item_no, rows[r].line);
            if (!fresh) wrong = "item " + item->item_no + " is also on line " + std::to_string(seen->second);
        }
        if (!wrong.empty())
            read.errors.push_back("line " + std::to_string(rows[r].line) + ": " + wrong);
        else
            read.rows.push_back({rows[r].line, *item});
    }
    return read;
}

}  // namespace qk::suite
