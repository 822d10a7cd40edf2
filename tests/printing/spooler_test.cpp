// QK_PRINTER='|qkprint | lp' through a real spooler: a CUPS daemon of the
// test's own (its configuration, spool and socket in a temporary folder,
// no network port) with the cups-pdf virtual printer, whose PDF is read
// back and compared with what the printer prints.
//
// cups-pdf reads its settings from /etc/cups/cups-pdf.conf only; the
// daemon runs in a mount namespace of its own in which a private copy is
// mounted over that file, so the machine's configuration is neither read
// nor changed. Every wait is bounded; the daemon is stopped at the end.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "records/salesperson.h"
#include "suite/installation.h"
#include "tests/printing/print_support.h"
#include "tests/support/record_files.h"

extern char** environ;

namespace qk::printing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const char* const cupsd = "/usr/sbin/cupsd";
const char* const backend = "/usr/lib/cups/backend/cups-pdf";
const char* const ppd = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd";
const char* const pdf_conf = "/etc/cups/cups-pdf.conf";
const char* const unshare = "/usr/bin/unshare";
const char* const lp = "/usr/bin/lp";
const char* const lpadmin = "/usr/sbin/lpadmin";
const char* const lpstat = "/usr/bin/lpstat";

// Why a daemon of our own cannot run here, or "".
std::string missing_piece() {
    if (::geteuid() != 0) return "starting a CUPS daemon of its own needs root";
    const struct {
        const char* path;
        const char* what;
    } needs[] = {
        {cupsd, "cupsd (Debian package cups)"},
        {lp, "lp (Debian package cups-client)"},
        {lpadmin, "lpadmin (Debian package cups-client)"},
        {lpstat, "lpstat (Debian package cups-client)"},
        {backend, "the cups-pdf backend (Debian package printer-driver-cups-pdf)"},
        {ppd, "the cups-pdf PPD (Debian package printer-driver-cups-pdf)"},
        {pdf_conf, "/etc/cups/cups-pdf.conf (Debian package printer-driver-cups-pdf)"},
        {unshare, "unshare (Debian package util-linux)"},
    };
    for (const auto& need : needs)
        if (::access(need.path, F_OK) != 0) return std::string(need.what) + " is not installed";
    return "";
}

// The daemon, its folders (in a fresh folder of its own) and its printer
// QKPDF.
class PrivateSpooler {
public:
    explicit PrivateSpooler(const test::TempDir& folder) : root_(folder.path()) {
        // Filters run as the spooler's user, who must reach the spool.
        ::chmod(root_.c_str(), 0755);
        for (const char* folder : {"etc", "spool", "tmp", "cache", "state", "log", "out", "pdfspool"})
            fs::create_directories(root_ + "/" + folder);
        // The filters' temporary files, written as that user.
        ::chmod((root_ + "/tmp").c_str(), 01777);
        write_configuration();
        failure_ = start();
        if (failure_.empty()) failure_ = wait_until_running();
        if (failure_.empty()) failure_ = add_printer();
    }
    ~PrivateSpooler() { stop(); }
    PrivateSpooler(const PrivateSpooler&) = delete;
    PrivateSpooler& operator=(const PrivateSpooler&) = delete;

    const std::string& failure() const { return failure_; }
    std::string socket() const { return root_ + "/cups.sock"; }
    std::string output_folder() const { return root_ + "/out"; }

    // The environment of a program that prints through this spooler.
    std::map<std::string, std::string> client_env() const { return {{"CUPS_SERVER", socket()}, {"LPDEST", "QKPDF"}}; }

    // Runs a spooler client.
    test::RunResult client(const std::string& program, const std::vector<std::string>& args) const {
        return test::run(program, args, "", client_env());
    }

    // Waits (at most a minute) until no job is left and the PDF of a job
    // is written; returns its path, or "" on time out.
    std::string wait_for_pdf() const {
        for (auto deadline = std::chrono::steady_clock::now() + 60s; std::chrono::steady_clock::now() < deadline;) {
            const test::RunResult jobs = client(lpstat, {"-o"});
            std::vector<std::string> pdfs;
            for (const auto& entry : fs::directory_iterator(output_folder()))
                if (entry.path().extension() == ".pdf") pdfs.push_back(entry.path().string());
            if (jobs.exit_code == 0 && jobs.stdout_text.empty() && pdfs.size() == 1) return pdfs[0];
            std::this_thread::sleep_for(200ms);
        }
        return "";
    }

    std::string log() const {
        return test::read_file(root_ + "/log/error_log") + test::read_file(root_ + "/log/daemon.out");
    }

private:
    void write_configuration() const {
        test::write_file(root_ + "/etc/cupsd.conf",
                         "Listen " + socket() +
                             "\n"
                             "LogLevel warn\nWebInterface No\nBrowsing Off\nDefaultAuthType None\n"
                             "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                             "<Policy default>\n  <Limit All>\n    Order deny,allow\n    Allow all\n  </Limit>\n"
                             "</Policy>\n");
        test::write_file(root_ + "/etc/cups-files.conf",
                         "ServerRoot " + root_ + "/etc\nRequestRoot " + root_ + "/spool\nTempDir " + root_ +
                             "/tmp\nCacheDir " + root_ + "/cache\nStateDir " + root_ + "/state\nErrorLog " + root_ +
                             "/log/error_log\nAccessLog " + root_ + "/log/access_log\nPageLog " + root_ +
                             "/log/page_log\nPrintcap " + root_ + "/state/printcap\nFileDevice No\n"
                             "Sandboxing Relaxed\n");
        test::write_file(root_ + "/cups-pdf.conf", "Out " + output_folder() + "\nAnonDirName " + output_folder() +
                                                       "\nSpool " + root_ + "/pdfspool\nLog " + root_ +
                                                       "/log\nPDFVer 1.4\n");
    }

    std::string start() {
        const std::string script =
            "mount --bind \"$1\" /etc/cups/cups-pdf.conf && exec " + std::string(cupsd) + " -f -c \"$2\" -s \"$3\"";
        std::vector<std::string> args = {unshare,        "--mount",      "--propagation",
                                         "private",      "/bin/sh",      "-c",
                                         script,         "sh",           root_ + "/cups-pdf.conf",
                                         root_ + "/etc/cupsd.conf", root_ + "/etc/cups-files.conf"};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const std::string out = root_ + "/log/daemon.out";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        const int spawned = posix_spawn(&pid_, unshare, &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) {
            pid_ = -1;
            return "cannot start unshare: " + std::string(std::strerror(spawned));
        }
        return "";
    }

    std::string wait_until_running() {
        for (auto deadline = std::chrono::steady_clock::now() + 20s; std::chrono::steady_clock::now() < deadline;) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return "the CUPS daemon ended at once: " + log();
            }
            if (fs::exists(socket()) && client(lpstat, {"-r"}).stdout_text == "scheduler is running\n") return "";
            std::this_thread::sleep_for(100ms);
        }
        return "the CUPS daemon did not answer within 20 seconds: " + log();
    }

    // The printer's paper is the PDF's (no scaling), and its PostScript is
    // made by poppler's converter: ghostscript's, the default, draws the
    // text of a page as outlines, and the PDF the spooler writes would have
    // no text left to read back.
    std::string add_printer() const {
        const test::RunResult added = client(lpadmin, {"-p", "QKPDF", "-E", "-v", "cups-pdf:/", "-P", ppd, "-o",
                                                       "PageSize=Letter", "-o", "pdftops-renderer-default=pdftops"});
        if (added.exit_code != 0) return "lpadmin could not add the cups-pdf printer: " + added.stderr_text;
        const test::RunResult chosen = client(lpadmin, {"-d", "QKPDF"});
        if (chosen.exit_code != 0) return "lpadmin could not make it the default: " + chosen.stderr_text;
        return "";
    }

    void stop() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        for (int i = 0; i < 100; ++i) {
            if (::waitpid(pid_, nullptr, WNOHANG) == pid_) return;
            std::this_thread::sleep_for(100ms);
        }
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }

    std::string root_;
    pid_t pid_ = -1;
    std::string failure_;
};

std::vector<SalespersonRecord> salespersons(int count) {
    std::vector<SalespersonRecord> people;
    for (int i = 1; i <= count; ++i) {
        SalespersonRecord r;
        r.set_salesperson_no(static_cast<std::int16_t>(i));
        r.set_last_name("SELLER " + std::to_string(100 + i));
        r.set_first_name("DANA");
        people.push_back(r);
    }
    return people;
}

TEST(Spooler, AListingPrintedThroughQkprintAndLpComesOutOfTheSpoolerAsPrinted) {
    const std::string missing = missing_piece();
    if (!missing.empty()) GTEST_SKIP() << "no spooler test: " << missing;
    const test::TempDir spool;
    PrivateSpooler spooler(spool);
    if (!spooler.failure().empty()) GTEST_SKIP() << "no spooler test: " << spooler.failure();

    const test::TempDir dir;
    const std::string main = dir.path();
    suite::Installation install(main);
    install.company_name("ACME TOOLS").calendar_around({1996, 5, 14}).write();
    qk::test::RunOptions options;
    options.directory = main;
    options.env = spooler.client_env();
    options.env["QK_TODAY"] = "1996-05-14";
    options.env["LC_ALL"] = "C";  // qkprint's paper: letter
    ASSERT_EQ(qk::test::run_script("qkmkt", {"1", "0", "ZZ"}, "", options).exit_code, 1);
    std::vector<SalespersonRecord> people = salespersons(55);
    people.insert(people.begin(), SalespersonRecord::reserved());
    qk::test::write_records_file(install.data_file(SalespersonRecord::file_name), people);

    // The salesperson listing, once through the spooler, once to a file.
    const std::string keys = "IJP<Enter><Enter>";
    options.env["QK_PRINTER"] = "|" + test::qkprint_path() + " | lp";
    ASSERT_EQ(qk::test::run_script("qkmkt", {"1", "0", "QK"}, keys, options).exit_code, 3);
    options.env["QK_PRINTER"] = dir / "PRINTER.PRN";
    ASSERT_EQ(qk::test::run_script("qkmkt", {"1", "0", "QK"}, keys, options).exit_code, 3);

    const std::string spooled = spooler.wait_for_pdf();
    ASSERT_NE(spooled, "") << "the spooler wrote no PDF within a minute: " << spooler.log();
    EXPECT_EQ(test::pdf_info(spooled, "Pages"), "2");
    EXPECT_EQ(test::pdf_info(spooled, "Page size"), "612 x 792 pts (letter)");
    const auto pages = test::pdf_page_texts(spooled);
    EXPECT_EQ(pages, test::printed_pages(test::read_file(dir / "PRINTER.PRN")));
}

}  // namespace
}  // namespace qk::printing
