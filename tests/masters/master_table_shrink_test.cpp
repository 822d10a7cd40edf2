// A listing holds its sorted table while it waits for a key between pages;
// another program may shrink the file meanwhile. The table must not depend
// on the file after it was read.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "masters/master_access.h"
#include "tests/frame/item_test_rig.h"

namespace qk {
namespace {

TEST(MasterTableDeathTest, OutlivesItsFileBeingCutShortWhileTheListingWaits) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    test::ModuleRig rig;
    std::vector<SalespersonRecord> people{SalespersonRecord::reserved()};
    for (int n = 1; n <= 3000; ++n) {
        SalespersonRecord s;
        s.set_salesperson_no(static_cast<std::int16_t>(n));
        s.set_last_name("NAME" + std::to_string(100000 - n));
        people.push_back(s);
    }
    test::write_records_file<SalespersonRecord>(rig.path("QKSP.DAT"), people);
    // The next page of the listing is read after the file was emptied: the
    // child ends normally only when every record is still there to read.
    EXPECT_EXIT(
        {
            const MasterTable<SalespersonRecord> table = load_master_table<SalespersonRecord>(rig.m());
            if (::truncate(rig.path("QKSP.DAT").c_str(), 0) != 0) std::_Exit(2);
            int listed = 0;
            for (const SalespersonRecord& s : table) listed += s.salesperson_no() != 0;
            std::_Exit(listed == 3000 && table[0].last_name() == "NAME97000" ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace qk
