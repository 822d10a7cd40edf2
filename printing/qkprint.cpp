/*
 * Runs one print job from arguments to exit code. The input bytes go through EscpInterpreter,
 * which hands finished pages to BothSinks and so to the PDF, the previews or both. Fonts, inputs
 * and output are opened in that order before any byte is interpreted, so an early failure ends the
 * job with no page made. The PDF takes its final name only in finish_job, once all input has been
 * read and the document is complete.
 */
#include "printing/qkprint.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>

#include "printing/command_line.h"
#include "printing/escp_interpreter.h"
#include "printing/font_set.h"
#include "printing/job_output.h"
#include "printing/pdf_document.h"
#include "printing/png_preview.h"

namespace qk::printing {

namespace {

// An input of the job, open from the start so that a missing file stops the
// job before anything is written.
class Input {
public:
    Input(int fd, std::string name) : fd_(fd), name_(std::move(name)) {}
    // The source gives up its descriptor, since a growing vector moves its elements and destroys
    // the old ones, which would otherwise close files still to be read.
    Input(Input&& other) noexcept : fd_(other.fd_), name_(std::move(other.name_)) { other.fd_ = -1; }
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;
    Input& operator=(Input&&) = delete;
    ~Input() {
        // Standard input is not closed here, and neither is the -1 of a moved-from object. Naming
        // "-" twice therefore gives two entries on the same open descriptor.
        if (fd_ > STDIN_FILENO) ::close(fd_);
    }
    int fd() const { return fd_; }
    const std::string& name() const { return name_; }

private:
    int fd_;
    std::string name_;
};

std::optional<std::vector<Input>> open_inputs(const std::vector<std::string>& files, std::ostream& err) {
    std::vector<Input> inputs;
    if (files.empty()) inputs.emplace_back(STDIN_FILENO, "standard input");
    for (const std::string& file : files) {
        if (file == "-") {
            inputs.emplace_back(STDIN_FILENO, "standard input");
            continue;
        }
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            err << "qkprint: cannot read " << file << ": " << std::strerror(errno) << "\n";
            // The inputs opened so far are closed as the vector goes out of scope.
            return std::nullopt;
        }
        inputs.emplace_back(fd, file);
    }
    return inputs;
}

// Feeds every input to the printer, one after the other as one stream, as
// the printer would take them.
bool print_inputs(const std::vector<Input>& inputs, EscpInterpreter& printer, std::ostream& err) {
    std::vector<char> buffer(1 << 16);
    for (const Input& input : inputs) {
        for (;;) {
            const ssize_t n = ::read(input.fd(), buffer.data(), buffer.size());
            // A read interrupted by a signal has taken no data and is simply tried again.
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                err << "qkprint: cannot read " << input.name() << ": " << std::strerror(errno) << "\n";
                return false;
            }
            if (n == 0) break;
            printer.feed(std::string_view(buffer.data(), static_cast<std::size_t>(n)));
        }
    }
    // Called once after the last input, not between files, so a page or an escape sequence may
    // begin in one file and end in the next.
    printer.finish();
    return true;
}

// The caller asks only when an output is wanted, so a null result there means that opening failed.
std::unique_ptr<JobOutput> open_output(const CommandLine& line, const FilterEnvironment& env, std::string& error) {
    switch (line.output) {
    case CommandLine::Output::standard_output: return JobOutput::standard_output(error);
    case CommandLine::Output::file: return JobOutput::file(line.output_path, error);
    case CommandLine::Output::folder: return JobOutput::in_folder(line.output_path, env.now, error);
    case CommandLine::Output::none: break;
    }
    return nullptr;
}

// Hands every page to the PDF and to the previews.
class BothSinks : public PageSink {
public:
    // Either sink may be null and is then skipped. Neither is owned, so both must outlive this
    // object.
    BothSinks(PageSink* first, PageSink* second) : first_(first), second_(second) {}
    void page(Page& page) override {
        if (first_) first_->page(page);
        if (second_) second_->page(page);
    }

private:
    PageSink* first_;
    PageSink* second_;
};

std::string job_title(const std::vector<std::string>& files) {
    if (files.empty() || files.front() == "-") return "Print job";
    return files.front();
}

// The end of a job: the PDF completed and stored under its name, the
// previews checked; true when all of it was written.
bool finish_job(std::optional<PdfDocument>& pdf, JobOutput* output, const std::optional<PngPreviews>& previews,
                std::ostream& err) {
    std::string error;
    bool done = true;
    if (pdf && !pdf->finish(error)) {
        // The output's own message is preferred because it holds the cause, while cairo knows only
        // that a write failed. The output is not null here, as a PDF is made only when there is
        // one.
        err << "qkprint: " << (output->error().empty() ? "cannot make the PDF: " + error : output->error()) << "\n";
        done = false;
    }
    // Commit has to follow the PDF's finish, which still writes bytes. After a failed finish it is
    // left out, so the incomplete file never gets its name.
    if (done && output && !output->commit()) {
        err << "qkprint: " << output->error() << "\n";
        done = false;
    }
    // Looked at even when the PDF failed, so both errors are reported. A failed preview makes the
    // job fail although the PDF may already be stored.
    if (previews && !previews->error().empty()) {
        err << "qkprint: " << previews->error() << "\n";
        done = false;
    }
    return done;
}

int render_job(const CommandLine& line, const FilterEnvironment& env, std::ostream& err) {
    std::string error;
    const std::unique_ptr<FontSet> fonts = FontSet::load(error);
    if (!fonts) {
        err << "qkprint: " << error << "\n";
        return 1;
    }
    std::optional<std::vector<Input>> inputs = open_inputs(line.files, err);
    if (!inputs) return 1;
    std::unique_ptr<JobOutput> output;
    if (line.output != CommandLine::Output::none) {
        output = open_output(line, env, error);
        if (!output) {
            err << "qkprint: " << error << "\n";
            return 1;
        }
    }

    const Paper paper = line.paper ? *line.paper : paper_of_locale(env.paper_locale);
    std::optional<PdfDocument> pdf;
    // The PDF keeps a reference to the output and is declared after it, so it is destroyed first.
    // This order matters on an early return, when closing an unfinished cairo surface can still
    // write to the output.
    if (output) pdf.emplace(*output, *fonts, paper, job_title(line.files));
    std::optional<PngPreviews> previews;
    if (line.png_prefix) previews.emplace(*fonts, paper, *line.png_prefix);
    BothSinks sinks(pdf ? &*pdf : nullptr, previews ? &*previews : nullptr);
    EscpInterpreter printer(*fonts, sinks);
    // Returning here passes over commit, so a read error halfway leaves no PDF behind.
    if (!print_inputs(*inputs, printer, err)) return 1;
    // Skipped sequences are only a notice and do not change the exit code.
    if (!printer.skipped().empty())
        err << "qkprint: passed over escape sequences it does not render: " << printer.skipped().summary() << "\n";
    return finish_job(pdf, output.get(), previews, err) ? 0 : 1;
}

// The job, and then the fonts' process-wide caches given back: every
// cairo object of the job is gone by then.
int print_job(const CommandLine& line, const FilterEnvironment& env, std::ostream& err) {
    const int code = render_job(line, env, err);
    release_font_caches();
    return code;
}

}  // namespace

int run_qkprint(const std::vector<std::string>& args, const FilterEnvironment& env, std::ostream& out,
                std::ostream& err) {
    std::string error;
    const CommandLine line = parse_command_line(args, error);
    if (!error.empty()) {
        err << "qkprint: " << error << "\n" << usage_text;
        return 2;
    }
    if (line.help) {
        out << usage_text;
        return 0;
    }
    return print_job(line, env, err);
}

}  // namespace qk::printing
