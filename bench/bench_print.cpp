// Rendering a printed report of 1,000 pages (the module's page layout: the
// title line underlined by a rule printed over it, the column headings, 50
// lines and the page line, then a form feed) to PDF with qkprint, against
// paps, the text-to-PostScript converter on the same font stack (pango,
// fontconfig, FreeType), given the same text at the same pitch and line
// spacing. Both run as programs on a file, best of three runs each.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_support.h"

extern char** environ;

namespace {

constexpr int pages = 1000;
constexpr int lines_a_page = 50;

struct Streams {
    std::string printer;  // the bytes the module sends
    std::string text;     // what they print, as plain text with form feeds
};

std::string line_of(int page, int line) {
    char text[96];
    std::snprintf(text, sizeof text, " %5d  CUSTOMER %-15d  DAYTON, OH        (937) 555-%04d   %9.2f",
                  page * lines_a_page + line, line, line, 12.5 * line);
    return text;
}

Streams report() {
    Streams s;
    const std::string title = "       05/14/96" + std::string(21, ' ') + "CUSTOMER LIST" + std::string(11, ' ') +
                              "MAPLE RIDGE MFG" + std::string(15, ' ');
    const std::string headings = " No.    Name                      City              Phone            Balance";
    for (int p = 0; p < pages; ++p) {
        s.printer += "\x1B@" + title + "\r" + std::string(79, '_') + "\n\r\n\r" + headings + "\n\r" +
                     std::string(79, '-') + "\n\r";
        s.text += title + "\n\n" + headings + "\n" + std::string(79, '-') + "\n";
        for (int l = 0; l < lines_a_page; ++l) {
            const std::string line = line_of(p, l);
            s.printer += "\n\r" + line;
            s.text += "\n" + line;
        }
        char footer[64];
        std::snprintf(footer, sizeof footer, "\n\n%35sPage %d of %d", "", p + 1, pages);
        s.printer += std::string(footer) + "\f";
        s.text += footer;
        if (p + 1 < pages) s.text += "\f";
    }
    return s;
}

std::string here() {
    char path[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return ".";
    return std::filesystem::path(std::string(path, static_cast<std::size_t>(n))).parent_path().string();
}

// Runs the program with its standard output to a file; false if it did not
// end with exit code 0.
bool run(std::vector<std::string> args, const std::string& out) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return false;
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void write_file(const std::string& path, const std::string& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

}  // namespace

int main() {
    const std::filesystem::path work =
        std::filesystem::temp_directory_path() / ("bench_print." + std::to_string(::getpid()));
    std::filesystem::create_directories(work);
    const Streams streams = report();
    const std::string prn = (work / "report.prn").string();
    const std::string txt = (work / "report.txt").string();
    write_file(prn, streams.printer);
    write_file(txt, streams.text);

    const std::string qkprint = here() + "/../programs/qkprint";
    bool ok = true;
    const double ms = qk::bench::best_ms(3, [&] {
        ok = run({qkprint, "--paper", "letter", prn}, (work / "qkprint.pdf").string()) && ok;
    });
    if (!ok) {
        std::printf("print_report_1000_pages: qkprint failed (%s)\n", qkprint.c_str());
        std::filesystem::remove_all(work);
        return 1;
    }
    const std::string paps = "/usr/bin/paps";
    if (::access(paps.c_str(), X_OK) != 0) {
        std::printf("print_report_1000_pages: %.2f ms (no floor: paps is not installed, Debian package paps)\n", ms);
    } else {
        bool paps_ok = true;
        const double floor_ms = qk::bench::best_ms(3, [&] {
            paps_ok = run({paps, "--paper=letter", "--font=DejaVu Sans Mono 11", "--cpi=10", "--lpi=6", txt},
                          (work / "paps.ps").string()) &&
                      paps_ok;
        });
        if (paps_ok)
            qk::bench::report("print_report_1000_pages", ms, floor_ms, 1.0);
        else
            std::printf("print_report_1000_pages: %.2f ms (no floor: paps failed)\n", ms);
    }
    std::filesystem::remove_all(work);
    return 0;
}
