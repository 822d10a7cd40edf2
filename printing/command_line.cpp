/*
 * Turns the arguments into a CommandLine in one pass from left to right and stops at the first
 * mistake, whose text goes into error. The caller must pass error empty, since the loop does not
 * start otherwise. option_value() recognises an option and fetches its value, moving the index on
 * when the value is the next argument, and set_output() sorts an output path into standard output,
 * folder or file. When an option is repeated, the last value counts.
 */
#include "printing/command_line.h"

#include <filesystem>
#include <system_error>

namespace qk::printing {

const char* const usage_text =
    "usage: qkprint [-o FILE.pdf | -o FOLDER/] [--png PREFIX] [--paper letter|a4] [FILE...]\n"
    "Renders ESC/P printer bytes (from the files, or standard input) as the printer\n"
    "would print them, to a PDF: on standard output, in FILE.pdf, or as a new file\n"
    "named by date, time and sequence number in FOLDER. --png also writes a picture\n"
    "of every page, PREFIX-001.png and on; with --png alone no PDF is written.\n"
    "--paper: letter or a4 (default: the locale's paper size, else letter).\n";

namespace {

// The value of an option given as "--name VALUE", "--name=VALUE" or, for a
// short option, "-oVALUE".
bool option_value(const std::vector<std::string>& args, std::size_t& i, const std::string& long_name,
                  const std::string& short_name, std::string& value, std::string& error) {
    const std::string& arg = args[i];
    if (arg.rfind(long_name + "=", 0) == 0) {
        value = arg.substr(long_name.size() + 1);
        return true;
    }
    const bool long_form = arg == long_name;
    const bool short_form = !short_name.empty() && arg.rfind(short_name, 0) == 0;
    if (!long_form && !short_form) return false;
    if (short_form && arg.size() > short_name.size()) {
        value = arg.substr(short_name.size());
        return true;
    }
    if (i + 1 >= args.size()) {
        // True means that the option was recognised, not that it has a value, so callers must look
        // at error as well.
        error = "option " + arg + " needs a value";
        return true;
    }
    value = args[++i];
    return true;
}

void set_output(CommandLine& line, const std::string& path) {
    line.output_path = path;
    // The error_code overload makes a path that does not exist yet count as a file instead of
    // throwing. The path must not be empty, because back() is called on it.
    std::error_code ignored;
    if (path == "-")
        line.output = CommandLine::Output::standard_output;
    else if (path.back() == '/' || std::filesystem::is_directory(path, ignored))
        line.output = CommandLine::Output::folder;
    else
        line.output = CommandLine::Output::file;
}

}  // namespace

CommandLine parse_command_line(const std::vector<std::string>& args, std::string& error) {
    CommandLine line;
    bool output_given = false;
    bool options_end = false;
    for (std::size_t i = 0; i < args.size() && error.empty(); ++i) {
        const std::string& arg = args[i];
        std::string value;
        // After "--" even "-o" is a file name; a lone "-" is one anywhere it is not taken as an
        // option's value.
        if (options_end || arg == "-" || arg.empty() || arg[0] != '-') {
            line.files.push_back(arg);
        } else if (arg == "--") {
            options_end = true;
        } else if (arg == "-h" || arg == "--help") {
            line.help = true;
        } else if (option_value(args, i, "--output", "-o", value, error)) {
            if (error.empty() && value.empty()) error = "-o needs a file or a folder";
            if (error.empty()) set_output(line, value);
            output_given = true;
        } else if (option_value(args, i, "--png", "", value, error)) {
            if (error.empty() && value.empty()) error = "--png needs a prefix for the file names";
            line.png_prefix = value;
        } else if (option_value(args, i, "--paper", "", value, error)) {
            line.paper = paper_named(value);
            // Testing error first keeps the message about a missing value from being replaced by
            // one about an unknown paper.
            if (error.empty() && !line.paper) error = "unknown paper " + value + " (letter or a4)";
        } else {
            error = "unknown option " + arg;
        }
    }
    // Decided after the loop so that the order of options does not matter: "--png p" alone writes
    // no PDF, while "--png p -o -" still sends one to standard output.
    if (!output_given && line.png_prefix) line.output = CommandLine::Output::none;
    return line;
}

}  // namespace qk::printing
