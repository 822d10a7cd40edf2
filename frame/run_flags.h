#pragma once

namespace qk {

// Flags that live for one run of the module. The free-record schemes
// remember that a search found no free record (or that a list was used up)
// so that records freed later in the run are reused only in a later run.
// Each subsystem adds the flags it owns here, one line each.
struct RunFlags {
    bool so_line_list_used_up = false;  // QKSLNPTR.DAT: append to QKSOLN.DAT
    bool structure_list_used_up = false;  // QKPSPTR.DAT: append to QKPS.DAT
    bool no_free_so_header = false;  // QKSON.DAT: append, don't search
    bool no_free_nonstock = false;  // QKSONI.DAT: append, don't search
    bool volume_discount_search_failed = false;  // QKVD.DAT: append, don't search
    bool master_no_free_slot[6] = {};  // per MasterKind: append, don't search
    bool invoice_line_list_used_up = false;  // QKILNPTR.DAT: append to QKINVLN.DAT
};

}  // namespace qk
