// A notice that ends the run and waits for its key (a write that failed, a
// damaged chain) is not shown while the data lock is held: the locked
// section ends first, and another program can take the lock while the
// module waits at the notice.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "frame/data_lock_section.h"
#include "frame/item_file.h"
#include "frame/open_files.h"
#include "orders/order_entry_screens.h"
#include "orders/order_update.h"
#include "platform/file_faults.h"
#include "records/item.h"
#include "records/item_index.h"
#include "records/sales_order.h"
#include "suite/record_io.h"
#include "tests/support/module_run.h"

namespace qk {
namespace {

using namespace std::chrono_literals;

// True when another program could take the data lock of the folder now.
bool another_program_can_lock(const std::string& folder) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        DataLock other(0ms);
        ::_exit(other.acquire(folder) ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The keys of a script; at every key read it notes what the screen showed
// and whether the lock was free then.
class LockProbeConsole : public ScriptConsole {
public:
    struct KeyRead {
        std::string screen;
        bool lock_free;
    };

    LockProbeConsole(int keys_fd, std::string folder) : ScriptConsole(keys_fd, ""), folder_(std::move(folder)) {}

    int read_key() override {
        std::string text;
        for (int y = 1; y <= Screen::rows; ++y) text += screen().row_text(y) + "\n";
        reads.push_back({text, another_program_can_lock(folder_)});
        return ScriptConsole::read_key();
    }

    std::vector<KeyRead> reads;

private:
    std::string folder_;
};

class NoticeAfterLock : public ::testing::Test {
protected:
    NoticeAfterLock()
        : keys_("x"), console_(keys_.fd(), dir_.path()), printer_("", ""), m_(console_, printer_,
                                                                              test::start_in(dir_.path()), {}) {
        // Order A1 in header record 1, with no lines yet.
        SalesOrderHeader h;
        h.set_so_no("A1");
        h.set_inventory_so('N');
        h.set_status(SalesOrderStatus::open);
        header_ = h;
        write({SalesOrderHeader::reserved(), h});
        suite::write_records(dir_ / SalesOrderLine::file_name, std::vector<SalesOrderLine>{SalesOrderLine::reserved()});
        suite::write_records(dir_ / NonInventoryRecord::file_name,
                             std::vector<NonInventoryRecord>{NonInventoryRecord::reserved()});
    }

    void write(const std::vector<SalesOrderHeader>& headers) {
        suite::write_records(dir_ / SalesOrderHeader::file_name, headers);
    }

    // The operation leaves the module with the notice still to show: the
    // lock is back by then; shown on the way out, the notice waits for its
    // key while another program could take the lock.
    void expect_notice_after_the_lock(const std::function<void()>& operation, const std::string& notice) {
        try {
            operation();
            ADD_FAILURE() << "the module was not left";
            return;
        } catch (const LeaveModule& leave) {
            EXPECT_FALSE(m_.data_lock.held());
            EXPECT_TRUE(another_program_can_lock(dir_.path()));
            ASSERT_TRUE(leave.notice) << "the notice was shown inside the locked section";
            show_leaving_notice(leave);
        }
        int shown = 0;
        for (const LockProbeConsole::KeyRead& read : console_.reads) {
            if (read.screen.find(notice) == std::string::npos) continue;
            ++shown;
            EXPECT_TRUE(read.lock_free) << "the lock was held at the notice's key";
            EXPECT_NE(read.screen.find("PRESS ANY KEY TO CONTINUE"), std::string::npos);
        }
        EXPECT_EQ(shown, 1) << notice;
    }

    test::TempDir dir_;
    test::KeyPipe keys_;
    LockProbeConsole console_;
    Printer printer_;
    Module m_;
    SalesOrderHeader header_;
};

TEST_F(NoticeAfterLock, AWriteFailureOfALineAddIsToldOnceTheLockIsBack) {
    NonInventoryRecord service;
    service.set_item_no("SERVICE");
    LineAddEntry e(1, header_, [&service](Module&, LineAddEntry&) {
        LineAddCheck checked;
        checked.nonstock = service;
        return checked;
    });
    ASSERT_EQ(e.check(m_), 0);
    // The line's non-inventory record cannot be written: a full disk.
    file_faults::arm({1, file_faults::Fault::disk_full, 0, file_faults::Fault::none});
    expect_notice_after_the_lock([&] { e.store(m_, 0); }, "CAN'T WRITE QKSONI.DAT - RECORD NOT SAVED");
    file_faults::disarm();
}

TEST_F(NoticeAfterLock, ADamagedChainIsToldOnceTheLockIsBack) {
    // The order's first line lies outside QKSOLN.DAT.
    SalesOrderHeader h = header_;
    h.set_first_line_link(5);
    write({SalesOrderHeader::reserved(), h});
    OpenFiles files(m_);
    expect_notice_after_the_lock([&] { update_order_locked(files, 1, false, 7); },
                                 "Damaged record chain in QKSOLN.DAT at record 5; nothing more was written.");
}

TEST_F(NoticeAfterLock, OutsideALockedSectionTheNoticeIsShownWhereItHappens) {
    OpenFiles files(m_);
    SalesOrderHeader h = header_;
    h.set_first_line_link(5);
    write({SalesOrderHeader::reserved(), h});
    try {
        update_order(files, 1, false, 7);
        ADD_FAILURE() << "the module was not left";
    } catch (const LeaveModule& leave) {
        EXPECT_FALSE(leave.notice);
    }
    ASSERT_EQ(console_.reads.size(), 1u);
    EXPECT_NE(console_.reads[0].screen.find("Damaged record chain in QKSOLN.DAT"), std::string::npos);
}

// A notice after which the run goes on (the item index that cannot take a
// new item, as when an order update makes its sales order item) waits
// for the end of the section too.
TEST_F(NoticeAfterLock, AnIndexNoticeOfALockedSectionWaitsForTheLocksReturn) {
    // The root's right link leads outside QKIDX2.DAT.
    ItemTreeNode root;
    root.set_left(ItemTreeNode::none);
    root.set_right(7);
    suite::write_records(dir_ / ItemTreeNode::file_name, std::vector<ItemTreeNode>{root});
    ItemRecord item;
    item.set_item_no("SO-A1");
    {
        auto section = lock_data(m_);
        ASSERT_TRUE(section);
        EXPECT_FALSE(add_item_to_tree(m_, 1, item));
        EXPECT_TRUE(console_.reads.empty()) << "the notice waited for its key inside the section";
    }
    ASSERT_EQ(console_.reads.size(), 1u);
    EXPECT_NE(console_.reads[0].screen.find("QKIDX2.DAT IS DAMAGED - ITEM NOT ADDED TO THE INDEX"), std::string::npos);
    EXPECT_TRUE(console_.reads[0].lock_free);
}

}  // namespace
}  // namespace qk
