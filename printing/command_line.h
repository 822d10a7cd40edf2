#pragma once

// The command line of qkprint:
//   qkprint [-o FILE.pdf | -o FOLDER/] [--png PREFIX] [--paper letter|a4] [FILE...]

#include <optional>
#include <string>
#include <vector>

#include "printing/paper.h"

namespace qk::printing {

struct CommandLine {
    enum class Output {
        standard_output,  // no -o (or -o -)
        file,             // -o FILE.pdf
        folder,           // -o FOLDER/ (or a folder that exists): one new file a job
        none,             // only --png: previews, no PDF
    };
    Output output = Output::standard_output;
    std::string output_path;
    std::optional<std::string> png_prefix;
    std::optional<Paper> paper;      // none: the locale's
    std::vector<std::string> files;  // none: standard input; "-" is standard input too
    bool help = false;
};

// The parsed command line; on a mistake, error says what it is.
CommandLine parse_command_line(const std::vector<std::string>& args, std::string& error);

extern const char* const usage_text;

}  // namespace qk::printing
