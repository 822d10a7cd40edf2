/*
 * Supplies help text as string constants that a program's main passes, with its own name and
 * QK_VERSION, to qk::answer_gnu_option before it reads the environment. The mains of qkmkt,
 * huepick, qkmanual and qkupgrade12 take their texts from here. Being inline constexpr in a
 * header, each constant can be included in several sources without a clash at link time. Adjacent
 * literals are joined as they stand, so each line of text has to carry its own \n.
 */
#pragma once

// The --help texts of the programs whose folders have no command line of
// their own to describe (the print filter and the suite's stand-in keep
// theirs beside their option parsing). Each man page in man/ says the same
// at length.

namespace qk::usage {

// Exit code 1 here concerns the command line; main separately returns 2 when the start options
// from the environment are unusable. Quotation marks inside the text have to stay escaped.
inline constexpr const char* qkmkt =
    "usage: qkmkt ARG1 ARG2 MODE\n"
    "The sales module. The suite's main menu (QK.EXE) starts it in the main\n"
    "directory, the one holding QKCFG.BIN, with three arguments; the first two\n"
    "are not used, the third is the launch mode:\n"
    "  QK   the main menu\n"
    "  UD   rebuild the free-record list of the order lines, show the version line\n"
    "  ZZ   initialize the module's files (every order, customer and code is lost)\n"
    "Any other command line ends the module with exit code 1. Leaving the module\n"
    "starts QK.EXE with \"1\" \"0\" \"QK\".\n"
    "\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "A new company's installation is made with: qksuite new DIR --company NAME\n"
    "The environment (QK_PRINTER, QK_TODAY, QK_CONSOLE...) is described in qkmkt(1).\n";

// NAME is given without its extension: huepick QKMKT edits QKMKT.clr.
inline constexpr const char* huepick =
    "usage: huepick [NAME]\n"
    "The colour selection program of the sales module, which starts it from its\n"
    "module directory as HUEPICK.EXE with the name QKMKT. With NAME it edits the\n"
    "colour file NAME.clr in the current directory and writes it on \"Exit\";\n"
    "without one it loads and saves colour files by name.\n"
    "\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n";

// No operands are listed because main hands none to the viewer.
inline constexpr const char* qkmanual =
    "usage: qkmanual\n"
    "The reference manual of the sales module, read page by page on the screen\n"
    "or printed to the printer named by QK_PRINTER.\n"
    "\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n";

// The last sentence matches main, which returns 0 when argc is below 3. The doubled backslashes
// print as single ones, so the example reads C: \QK\DATA.
inline constexpr const char* qkupgrade12 =
    "usage: qkupgrade12 DRIVE DIRECTORY\n"
    "Converts the sales data of release 1.2 in the data directory DRIVE:DIRECTORY\n"
    "(for example C: \\QK\\DATA) to the current release: QKSO.DAT becomes QKSON.DAT,\n"
    "QKSOHI.DAT becomes QKSOHIN.DAT, and QKST.DAT and QKTM.DAT are created. The old\n"
    "files stay. The drive X: is the folder named by QK_DRIVE_X, else the current\n"
    "directory. Without both arguments it does nothing.\n"
    "\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n";

// The links it speaks of are the class lists of ClassRecord, which run through the item records.
inline constexpr const char* qkupgrade13 =
    "usage: qkupgrade13 DRIVE DIRECTORY\n"
    "Builds the item class file QKCL.DAT of a release 1.3 data directory\n"
    "DRIVE:DIRECTORY (for example C: \\QK\\DATA) and links the items of each class.\n"
    "The drive X: is the folder named by QK_DRIVE_X, else the current directory.\n"
    "Without both arguments it does nothing.\n"
    "\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n";

}  // namespace qk::usage
