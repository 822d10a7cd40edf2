#pragma once

// A company's own installation, made in an empty folder: the suite's files
// as a new installation of the suite leaves them (the configuration with the
// company's name, one user allowed every entry, a calendar of working days,
// empty item, index, structure, work order, allocation and invoice files
// holding their reserved records), the company's address as receiving
// location 1 (the heading of printed sales orders), the two launchers of
// the demo, the default colour file, and the module's own files made by the
// module itself, as its "ZZ" launch mode makes them.

#include <cstdint>
#include <string>

#include "suite/calendar_file.h"
#include "suite/installation.h"

namespace qk::suite {

struct CompanySpec {
    std::string name;  // at most 17 characters
    // The address lines under the name on printed sales orders.
    std::string street;
    std::string city_st;
    std::string zip;
    CalendarSpec calendar;
    // The marketing account that marks inventory sales orders (0: none).
    std::int16_t inventory_account_no = 100;
};

// The record number of the one user in QKSECU.DAT, which the configuration
// names: the security file is in use, and the user may run every entry.
inline constexpr std::int8_t company_user = 1;

Installation company_installation(const std::string& dir, const CompanySpec& company);

// Where the programs an installation starts, and the files it copies, lie.
struct InstalledPrograms {
    std::string suite;                // qksuite: QK.EXE runs its main menu
    std::string module;               // qkmkt
    std::string colour;               // huepick, as HUEPICK.EXE
    std::string default_colour_file;  // copied into the module directory as QKMKT.CLR
};
// The programs beside the running one and the shared files relative to it.
InstalledPrograms programs_beside_this_one();

// Writes the installation into dir, which must not exist or be empty. All or
// nothing: on any failure what was written is removed again (dir itself too
// when it was made here) and SuiteError says why.
void write_company_installation(const std::string& dir, const CompanySpec& company, const InstalledPrograms& programs);

}  // namespace qk::suite
