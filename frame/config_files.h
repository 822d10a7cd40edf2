#pragma once

// The suite's configuration, the user's security record and the accounting
// module's configuration: read at start-up, held in the Module for the run.

#include "frame/module.h"

namespace qk {

// Reads QKCFG.BIN from the module's folder. A short file gives what it
// holds and leaves the rest of the record zero. False when the file cannot
// be opened (nothing is shown: see config_missing_message).
bool load_config(Module& m);
// The screen for a missing QKCFG.BIN, ending with a key press.
void config_missing_message(Module& m);
// Writes the 149 bytes to QKCFG.BIN in the module's folder, replacing
// the file in one step. False when it could not be written.
bool save_config(Module& m);
// The same from inside the data directory, in the middle of an operation:
// into maindir, where leaving writes it, and back into the folder the run
// was in. False when it could not be written.
bool save_config_from_data_directory(Module& m);

// The flags of one user. User 0 allows everything and reads no file.
// QKSECU.DAT is read in the module's (data) folder, or else in maindir,
// where the suite keeps it; missing in both, it goes to open_failed. A user past the end of the file
// gets no option at all, and the user is told once.
void load_security(Module& m, int user);

// Reads QKACCFG.DAT; when it is missing the user is told and the record
// stays all zero.
void load_accounting_config(Module& m);
// Writes QKACCFG.DAT back (after next_invoice_no was raised).
void save_accounting_config(Module& m);

}  // namespace qk
