// Listings printed by the module itself, through the script console, and
// rendered by qkprint: the text of every PDF page must be what the printer
// prints on that page, line for line and column for column, with the page
// breaks where the printer makes them. Each page is checked against a
// golden text (read by eye against the printed bytes when it was made) and
// against printed_pages(), which works the page text out from the bytes on
// its own.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "records/customer.h"
#include "records/salesperson.h"
#include "suite/installation.h"
#include "tests/printing/print_support.h"
#include "tests/support/record_files.h"

namespace qk::printing {
namespace {

namespace fs = std::filesystem;
using test::joined_pages;
using test::pdf_info;
using test::pdf_page_texts;
using test::printed_pages;

template <typename Record>
void write_master_file(const std::string& path, std::vector<Record> live) {
    live.insert(live.begin(), Record::reserved());
    qk::test::write_records_file(path, live);
}

std::vector<SalespersonRecord> salespersons(int count) {
    std::vector<SalespersonRecord> people;
    for (int i = 1; i <= count; ++i) {
        SalespersonRecord r;
        r.set_salesperson_no(static_cast<std::int16_t>(i));
        r.set_last_name("SELLER " + std::to_string(100 + i));
        r.set_first_name(i % 2 ? "ANNA" : "BEN");
        r.set_clock_no(static_cast<std::int16_t>(500 + i));
        r.set_region(static_cast<std::int16_t>(i % 4 + 1));
        people.push_back(r);
    }
    return people;
}

std::vector<CustomerRecord> customers(int count) {
    std::vector<CustomerRecord> list;
    for (int i = 1; i <= count; ++i) {
        CustomerRecord c;
        c.set_customer_no(static_cast<std::int16_t>(2000 + i));
        c.set_salesperson_no(static_cast<std::int16_t>(i % 3 + 1));
        c.set_bill_to_name1("CUSTOMER " + std::string(1, static_cast<char>('A' + i % 26)) + std::to_string(i));
        c.set_ship_to_name1("SHIPPING DOCK " + std::to_string(i));
        if (i % 5 == 0) c.set_ship_to_name2("ATTN RECEIVING");
        c.set_bill_to_street(std::to_string(100 + i) + " MAIN STREET");
        c.set_ship_to_street(std::to_string(200 + i) + " MILL ROAD");
        c.set_bill_to_city_st("DAYTON, OH");
        c.set_bill_to_zip("45402");
        c.set_ship_to_city_st("SPRINGFIELD, OH");
        c.set_ship_to_zip("45501");
        c.set_bill_to_phone("(937) 555-01" + std::to_string(10 + i));
        c.set_terms_rec(0);
        list.push_back(c);
    }
    return list;
}

// Two print jobs of one run of the module into one printer file: the
// salesperson listing of 60 (50 a printed page) and the customer list of
// 20 by file (8 a printed page).
class ModuleListings : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = new test::TempDir;
        suite::Installation install(dir_->path());
        install.company_name("ACME TOOLS").calendar_around({1996, 5, 14}).write();
        qk::test::RunOptions options;
        options.directory = dir_->path();
        options.env = {{"QK_TODAY", "1996-05-14"}, {"QK_PRINTER", printer_file()}};
        ASSERT_EQ(qk::test::run_script("qkmkt", {"1", "0", "ZZ"}, "", options).exit_code, 1);
        write_master_file(install.data_file("QKSP.DAT"), salespersons(60));
        write_master_file(install.data_file("QKCU.DAT"), customers(20));
        // INQUIRY, J Sales Person, the printer, standard options, the top of
        // form; then I Customer Number, the printer, standard options, by file.
        const qk::test::RunResult r =
            qk::test::run_script("qkmkt", {"1", "0", "QK"}, "IJP<Enter><Enter>IIP<Enter>F", options);
        ASSERT_EQ(r.exit_code, 3) << r.stderr_text;  // the script ran out at the menu
        const test::RunResult rendered =
            test::run(test::qkprint_path(), {"--paper", "letter", "-o", pdf(), printer_file()});
        ASSERT_EQ(rendered.exit_code, 0) << rendered.stderr_text;
        EXPECT_EQ(rendered.stderr_text, "");
    }
    static void TearDownTestSuite() { delete dir_; }

    static std::string printer_file() { return *dir_ / "PRINTER.PRN"; }
    static std::string pdf() { return *dir_ / "listings.pdf"; }

    static test::TempDir* dir_;
};

test::TempDir* ModuleListings::dir_ = nullptr;

TEST_F(ModuleListings, EveryPageOfBothJobsIsInTheOnePdfOnLetterPaper) {
    EXPECT_EQ(pdf_info(pdf(), "Pages"), "5");
    EXPECT_EQ(pdf_info(pdf(), "Page size"), "612 x 792 pts (letter)");
}

TEST_F(ModuleListings, PageTextsAreWhatThePrinterPrints) {
    const auto pages = pdf_page_texts(pdf());
    ASSERT_EQ(pages.size(), 5u);
    EXPECT_EQ(pages, printed_pages(test::read_file(printer_file())));
    EXPECT_EQ(test::pdf_layout_texts(pdf()), pages);
    EXPECT_EQ(joined_pages(pages), test::golden("module_listings.txt", joined_pages(pages)));
}

TEST_F(ModuleListings, PagesBreakWhereThePrinterFeedsTheForm) {
    const auto pages = pdf_page_texts(pdf());
    ASSERT_EQ(pages.size(), 5u);
    const char* const last_lines[] = {"Page 1 of 2", "Page  2 of  2", "Page 1 of 3", "Page 2 of 3", "Page  3 of  3"};
    for (std::size_t i = 0; i < pages.size(); ++i) {
        ASSERT_FALSE(pages[i].empty());
        EXPECT_EQ(pages[i].back(), std::string(35, ' ') + last_lines[i]) << "page " << i + 1;
        EXPECT_NE(pages[i].front().find(i < 2 ? "SALESPERSON LIST" : "CUSTOMER NUMBER LIST"), std::string::npos);
    }
}

// The demo installation, its sample data typed through the module, and two
// listings printed with the printer command '|qkprint -o FOLDER/': one PDF
// a print job, each page's text what the printer prints (the same keys
// printed once more to a file give the bytes).
class DemoPrints : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = new test::TempDir;
        const std::string main = *dir_ / "demo";
        qk::test::RunOptions options;
        options.env = {{"QK_TODAY", "2026-05-14"}};
        options.unset_env = {"QK_PRINTER"};
        ASSERT_EQ(qk::test::run_script("qksuite", {"demo", main}, "", options).exit_code, 0);
        options.directory = main;
        ASSERT_EQ(qk::test::run_script("qkmkt", {"1", "0", "ZZ"}, "", options).exit_code, 1);
        // The orders' due date put in as tools/demo.sh does: 45 days after today.
        std::string data_keys = test::read_file(fs::path(__FILE__).parent_path() / "../../tools/demo-data.keys");
        for (std::size_t at; (at = data_keys.find("{DUE}")) != std::string::npos;) data_keys.replace(at, 5, "06/28/26");
        ASSERT_EQ(qk::test::run_script("qkmkt", {"1", "0", "QK"}, data_keys, options).exit_code, 0);

        // INQUIRY, N Terms to the printer; I Customer Number by file.
        const std::string keys = "INP<Enter><Enter>IIP<Enter>F";
        options.env["QK_PRINTER"] = "|" + test::qkprint_path() + " -o " + prints() + "/";
        ASSERT_EQ(qk::test::run_script("qkmkt", {"1", "0", "QK"}, keys, options).exit_code, 3);
        options.env["QK_PRINTER"] = *dir_ / "PRINTER.PRN";
        ASSERT_EQ(qk::test::run_script("qkmkt", {"1", "0", "QK"}, keys, options).exit_code, 3);
    }
    static void TearDownTestSuite() { delete dir_; }

    static std::string prints() { return *dir_ / "prints"; }

    // The printer file's bytes, job by job (each begins with the reset).
    static std::vector<std::string> jobs() {
        const std::string bytes = test::read_file(*dir_ / "PRINTER.PRN");
        std::vector<std::string> out;
        for (std::size_t at = bytes.find("\x1B@"); at != std::string::npos;) {
            const std::size_t next = bytes.find("\x1B@", at + 2);
            out.push_back(bytes.substr(at, next == std::string::npos ? std::string::npos : next - at));
            at = next;
        }
        return out;
    }

    static std::vector<std::string> pdfs() {
        std::vector<std::string> files;
        for (const auto& entry : fs::directory_iterator(prints())) files.push_back(entry.path().string());
        std::sort(files.begin(), files.end());  // date, time, sequence: the order of the jobs
        return files;
    }

    static test::TempDir* dir_;
};

test::TempDir* DemoPrints::dir_ = nullptr;

TEST_F(DemoPrints, EachPrintJobLeavesItsOwnPdf) {
    ASSERT_EQ(pdfs().size(), 2u);
    ASSERT_EQ(jobs().size(), 2u);
    for (const std::string& file : pdfs()) EXPECT_EQ(pdf_info(file, "Pages"), "1") << file;
}

TEST_F(DemoPrints, TheTermsListingReadsAsPrinted) {
    ASSERT_EQ(pdfs().size(), 2u);
    const auto pages = pdf_page_texts(pdfs()[0]);
    EXPECT_EQ(pages, printed_pages(jobs().at(0)));
    EXPECT_EQ(test::pdf_layout_texts(pdfs()[0]), pages);
    EXPECT_EQ(joined_pages(pages), test::golden("demo_terms.txt", joined_pages(pages)));
}

TEST_F(DemoPrints, TheCustomerListReadsAsPrinted) {
    ASSERT_EQ(pdfs().size(), 2u);
    const auto pages = pdf_page_texts(pdfs()[1]);
    EXPECT_EQ(pages, printed_pages(jobs().at(1)));
    EXPECT_EQ(test::pdf_layout_texts(pdfs()[1]), pages);
    EXPECT_EQ(joined_pages(pages), test::golden("demo_customers.txt", joined_pages(pages)));
}

// The path as one word for the shell.
std::string quoted(const std::string& path) {
    std::string out = "'";
    for (char c : path) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// tools/demo.sh as `make demo` runs it, in a folder whose name holds a space
// and a quote: the printer command it builds keeps them in their words,
// the terms listing becomes a PDF in demo/prints/ and its bytes are kept
// in demo/PRINTER.PRN.
TEST(DemoScript, EveryPrintJobBecomesAPdfInPrintsWithItsBytesBeside) {
    test::TempDir dir;
    const std::string demo = dir / "it's a demo";
    test::write_file(dir / "keys", "INP<Enter><Enter><Left>MQ");
    const std::string script = (fs::path(__FILE__).parent_path() / "../../tools/demo.sh").string();
    const std::string command = "cd " + quoted(dir.path()) + " && env QK_CONSOLE=script QK_TODAY=2026-05-14 QK_TRACE=" +
                                quoted(dir / "trace") + " sh " + quoted(script) + " " + quoted(QK_BINARY_DIR) + " " +
                                quoted(demo) + " <keys >out 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << test::read_file(dir / "out");
    std::vector<std::string> pdfs;
    for (const auto& entry : fs::directory_iterator(demo + "/prints")) pdfs.push_back(entry.path().string());
    ASSERT_EQ(pdfs.size(), 1u);
    const std::string bytes = test::read_file(demo + "/PRINTER.PRN");
    ASSERT_EQ(bytes.rfind("\x1B@", 0), 0u);
    EXPECT_EQ(pdf_page_texts(pdfs[0]), printed_pages(bytes));
    EXPECT_EQ(pdf_page_texts(pdfs[0]).at(0).at(0).find("TERMS"), 36u);
}

}  // namespace
}  // namespace qk::printing
