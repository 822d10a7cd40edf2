#pragma once

// Where the PDF of a print job goes: standard output (a pipe to the
// spooler), a file named by the user, or a new file in a folder of print
// jobs. A file is written under a temporary name beside it and takes its
// name only when every byte is stored, so no reader ever sees half a PDF
// and a failed job leaves nothing behind.

#include <ctime>
#include <memory>
#include <string>

#include "printing/byte_sink.h"

namespace qk::printing {

class JobOutput : public ByteSink {
public:
    // Standard output; refused when it is a terminal.
    static std::unique_ptr<JobOutput> standard_output(std::string& error);
    // The named file, replaced when it exists.
    static std::unique_ptr<JobOutput> file(const std::string& path, std::string& error);
    // A new file in the folder (made if missing), named by the date and time
    // and a sequence number: the first name of the sequence that no file has
    // yet is taken with an exclusive create, so two jobs at the same second
    // never write to one file and no earlier job is overwritten.
    static std::unique_ptr<JobOutput> in_folder(const std::string& folder, std::time_t now, std::string& error);

    ~JobOutput() override;
    JobOutput(const JobOutput&) = delete;
    JobOutput& operator=(const JobOutput&) = delete;

    bool write(const unsigned char* data, std::size_t size) override;
    // Makes the written bytes the file under its name; false, with error(),
    // when anything could not be written. Without it the job leaves nothing.
    bool commit();

    const std::string& path() const { return path_; }
    const std::string& error() const { return error_; }

    // The name of a job file: YYYYMMDD-HHMMSS-NNN.pdf in local time.
    static std::string job_file_name(std::time_t when, int sequence);

private:
    JobOutput(int fd, std::string path, std::string part_path, bool reserved);
    void fail(const std::string& what, int error_number);

    int fd_;
    std::string path_;       // the name the user sees
    std::string part_path_;  // the temporary name while writing ("" for standard output)
    bool reserved_;          // path_ is an empty file made by this job to hold the name
    bool committed_ = false;
    std::string error_;
};

}  // namespace qk::printing
