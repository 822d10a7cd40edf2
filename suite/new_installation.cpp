/*
 * Builds a complete installation for one company and puts the directory back as it was if a step
 * fails. company_installation describes the contents in memory, write_files puts them on disk with
 * the launchers, the colour file and the module's own files, and write_company_installation wraps
 * this in the checks and the cleanup. The programs are checked first, so a missing one is reported
 * before the directory is touched.
 */
#include "suite/new_installation.h"

#include <unistd.h>

#include <filesystem>

#include "suite/commands.h"
#include "suite/demo.h"
#include "suite/record_io.h"
#include "suite/shared_files.h"

namespace qk::suite {

namespace {

namespace fs = std::filesystem;

void require_program(const std::string& path) {
    if (::access(path.c_str(), X_OK) != 0) throw SuiteError(path + " is missing: the installation needs it");
}

// Takes the folder back to the state it was found in: absent, or empty.
void undo(const std::string& dir, bool made_here) {
    // Errors while removing are ignored, so that the failure that led here is the one the caller
    // sees.
    std::error_code ignored;
    if (made_here) {
        fs::remove_all(dir, ignored);
        return;
    }
    for (const auto& entry : fs::directory_iterator(dir, ignored)) fs::remove_all(entry.path(), ignored);
}

// The installation is written first, as the link and the colour file go into its module directory.
// The module's initialization runs last, on the finished directories.
void write_files(const Installation& installation, const InstalledPrograms& programs) {
    installation.write();
    write_launcher(installation.main_file("QK.EXE"), programs.suite, {"mainmenu", "--module", programs.module});
    const std::string colour_link = in_dir(installation.module_path(), "HUEPICK.EXE");
    std::error_code failed;
    // The target is made absolute because a relative one would be looked up from the directory of
    // the link, not from the current one.
    fs::create_symlink(fs::absolute(programs.colour), colour_link, failed);
    if (failed) throw SuiteError("cannot link " + colour_link + " to " + programs.colour);
    fs::copy_file(programs.default_colour_file, in_dir(installation.module_path(), "QKMKT.CLR"), failed);
    if (failed) throw SuiteError("cannot copy " + programs.default_colour_file + ": " + failed.message());
    if (initialize_module_files(installation.main_path(), installation.data_path(), programs.module) !=
        ModuleFilesResult::made)
        throw SuiteError("the module's initialization (" + programs.module + " 1 0 ZZ) left its files unmade");
}

}  // namespace

// The main directory is "." and the others are relative, so the programs find their files when
// started from inside dir. The same company_user number must go to security_user and user, or the
// configuration would name a record without the user.
Installation company_installation(const std::string& dir, const CompanySpec& company) {
    Installation installation(dir);
    installation.company_name(company.name)
        .maindir(".")
        .data_dir("DATA")
        .module_dir("MKT")
        .inventory_account_no(company.inventory_account_no)
        .security_user(company_user)
        .user(company_user, SecurityUser::all("SUPERVISOR"))
        .accounting(false, 1)
        .calendar(company.calendar)
        .receiving_location({1, company.name, "", company.street, company.city_st, company.zip});
    return installation;
}

InstalledPrograms programs_beside_this_one() {
    const std::string here = own_program_dir();
    return {here + "/qksuite", here + "/qkmkt", here + "/huepick", in_dir(shared_files_dir(), "QKMKT.CLR")};
}

void write_company_installation(const std::string& dir, const CompanySpec& company, const InstalledPrograms& programs) {
    for (const auto& program : {programs.suite, programs.module, programs.colour}) require_program(program);
    if (!fs::is_regular_file(programs.default_colour_file))
        throw SuiteError("the default colour file " + programs.default_colour_file + " is missing");
    std::error_code error;
    // Must be asked before write_files runs, which makes the directory; undo needs the answer to
    // choose between removing dir and just emptying it.
    const bool made_here = !fs::exists(dir, error);
    try {
        write_files(company_installation(dir, company), programs);
    } catch (...) {
        undo(dir, made_here);
        throw;
    }
}

}  // namespace qk::suite
