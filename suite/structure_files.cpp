#include "suite/structure_files.h"

#include "suite/free_list_file.h"
#include "suite/record_io.h"

namespace qk::suite {

StructureLinkRecord reserved_structure_link() {
    StructureLinkRecord r;
    r.set_component_item_rec(32767);
    r.set_parent_item_rec(32767);
    r.set_prev_in_parent(-1);
    r.set_next_in_parent(-1);
    r.set_prev_in_component(-1);
    r.set_next_in_component(-1);
    return r;
}

void write_empty_structure_files(const std::string& data_dir) {
    write_records(in_dir(data_dir, "QKPS.DAT"), std::vector<StructureLinkRecord>{reserved_structure_link()});
    write_free_list(in_dir(data_dir, "QKPSPTR.DAT"), {});
}

}  // namespace qk::suite
