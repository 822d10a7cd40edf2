#pragma once

// The problems `qksuite check` finds, one line each: the file, the record
// and field, what is wrong and what it should be.

#include <cstdint>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "records/record.h"

namespace qk::suite {

struct Problem {
    std::string file;
    std::int32_t record = -1;  // -1: the file as a whole
    std::string field;         // "" when the problem is not one field's
    std::string what;
    std::string should;
};

// "QKSOLN.DAT record 2 so_rec: is 2, a free record of QKSON.DAT; should be 1"
std::string problem_line(const Problem& p);

// A text as the problems show it: in double quotes.
inline std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// An amount of money as the problems show it: two decimals.
std::string money_text(double amount);

// The problems of one check. A field already reported is not reported a
// second time, so one planted fault gives one line.
class Problems {
public:
    void add(Problem p);
    const std::vector<Problem>& all() const { return problems_; }
    bool empty() const { return problems_.empty(); }
    // True when a problem of the file (any record) has been reported.
    bool any_in(std::string_view file) const;
    // True when a problem of that field of that record has been reported.
    bool reported(const std::string& file, std::int32_t record, const std::string& field) const {
        return seen_.contains({file, record, field});
    }

private:
    std::vector<Problem> problems_;
    std::set<std::tuple<std::string, std::int32_t, std::string>> seen_;
};

// A field's name as its record's table spells it; a name that is not in
// the table does not compile.
template <typename R>
consteval std::string_view field_name(std::string_view name) {
    return field_named(R::fields, name).name;
}

}  // namespace qk::suite
