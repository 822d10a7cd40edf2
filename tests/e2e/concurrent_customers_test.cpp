// Several clerks on one data directory: three modules started together,
// each adding 100 customers, end with every customer stored once. With
// distinct numbers every add is kept; with the same numbers each number is
// stored by one of them and refused to the others with the module's
// message, as a number already on file is. The files stay whole records.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/maintenance_fixture.h"

namespace qk::e2e {
namespace {

constexpr int clerks = 3;
constexpr int customers_each = 100;

// FILE MAINT., "1 Customer Number", Add: the number, salesperson 7, terms
// code N on page 2, F1; then Esc leaves the next (or the refused) form.
std::string add_customer_keys(int number) {
    return "F1A" + std::to_string(number) + "<Enter>7<Enter><PgDn><Enter><Enter><Enter><Enter><Enter>N<F1><Esc>";
}

// Customers 10000 to 15999 are on file besides the fixture's two, so that
// the search for a free record and the check that a number is new each
// read a file of some size, as a customer file of a working firm is.
constexpr int customers_on_file = 6000;

class ConcurrentClerks : public MaintenanceRun {
protected:
    void SetUp() override {
        MaintenanceRun::SetUp();
        std::vector<CustomerRecord> customers{CustomerRecord::reserved(), customer_12(), customer_15()};
        for (int n = 0; n < customers_on_file; ++n) {
            customers.push_back(customer_12());
            customers.back().set_customer_no(static_cast<std::int16_t>(10000 + n));
        }
        put("QKCU.DAT", file_of(customers));
    }

    // Runs the clerks' scripts at the same time; their results in order.
    std::vector<test::RunResult> run_together(const std::vector<std::string>& scripts) {
        std::vector<test::RunResult> results(scripts.size());
        std::vector<std::thread> threads;
        for (std::size_t i = 0; i < scripts.size(); ++i) threads.emplace_back([&, i] { results[i] = run(scripts[i]); });
        for (std::thread& t : threads) t.join();
        return results;
    }

    // How often each customer number is on file (record 0 left out).
    std::map<int, int> stored_numbers() const {
        const std::string cu = file("QKCU.DAT");
        EXPECT_EQ(cu.size() % CustomerRecord::size, 0u);
        std::map<int, int> counts;
        for (std::size_t n = 1; n < cu.size() / CustomerRecord::size; ++n) {
            const CustomerRecord c = record_at<CustomerRecord>(cu, static_cast<int>(n));
            if (!c.is_free()) ++counts[c.customer_no()];
        }
        return counts;
    }

    void expect_dump_passes(const std::string& name) const {
        const test::RunResult d = test::run_script("qksuite", {"dump", install_.data_file(name)}, "");
        EXPECT_EQ(d.exit_code, 0) << name << d.stderr_text;
        EXPECT_EQ(d.stdout_text.find("partial"), std::string::npos) << name;
    }

    static int refusals(const test::RunResult& r) {
        int shown = 0;
        for (const test::Snapshot& s : r.trace.snapshots) shown += s.contains("DATA INPUT ERROR");
        return shown;
    }
};

TEST_F(ConcurrentClerks, DistinctNumbersAreEachStoredOnce) {
    std::vector<std::string> scripts(clerks);
    for (int k = 0; k < clerks; ++k)
        for (int i = 0; i < customers_each; ++i) scripts[k] += add_customer_keys(1000 * (k + 1) + i);
    const std::vector<test::RunResult> results = run_together(scripts);
    for (const test::RunResult& r : results) {
        EXPECT_EQ(r.exit_code, 3) << r.stderr_text;
        EXPECT_EQ(refusals(r), 0);
        EXPECT_EQ(r.trace.first_with("File in use by another user"), nullptr);
    }
    const std::map<int, int> counts = stored_numbers();
    EXPECT_EQ(counts.size(), static_cast<std::size_t>(clerks * customers_each + customers_on_file + 2));
    for (int k = 0; k < clerks; ++k)
        for (int i = 0; i < customers_each; ++i) {
            const auto at = counts.find(1000 * (k + 1) + i);
            ASSERT_NE(at, counts.end()) << 1000 * (k + 1) + i;
            EXPECT_EQ(at->second, 1) << at->first;
        }
    expect_dump_passes("QKCU.DAT");
}

TEST_F(ConcurrentClerks, TheSameNumbersAreStoredOnceAndRefusedToTheOthers) {
    std::string script;
    for (int i = 0; i < customers_each; ++i) script += add_customer_keys(5000 + i);
    const std::vector<test::RunResult> results = run_together(std::vector<std::string>(clerks, script));
    int refused = 0;
    for (const test::RunResult& r : results) {
        EXPECT_EQ(r.exit_code, 3) << r.stderr_text;
        refused += refusals(r);
        EXPECT_EQ(r.trace.first_with("File in use by another user"), nullptr);
    }
    const std::map<int, int> counts = stored_numbers();
    EXPECT_EQ(counts.size(), static_cast<std::size_t>(customers_each + customers_on_file + 2));
    for (int i = 0; i < customers_each; ++i) {
        const auto at = counts.find(5000 + i);
        ASSERT_NE(at, counts.end()) << 5000 + i;
        EXPECT_EQ(at->second, 1) << at->first;
    }
    // Every add that was not stored was refused with the module's message.
    EXPECT_EQ(refused, (clerks - 1) * customers_each);
    expect_dump_passes("QKCU.DAT");
}

}  // namespace
}  // namespace qk::e2e
