/*
 * Joins relative names to the stored absolute folder and changes the process's directory,
 * replacing the stored name only after chdir succeeds, so a failure leaves both unchanged.
 */
#include "platform/work_folder.h"

#include <unistd.h>

namespace qk {

std::string WorkFolder::file(const std::string& name) const {
    if (!known() || name.empty() || name[0] == '/') return name;
    if (path_.back() == '/') return path_ + name;
    return path_ + "/" + name;
}

bool WorkFolder::enter(const std::string& folder) {
    const std::string target = file(folder);
    if (::chdir(target.c_str()) != 0) return false;
    if (known()) path_ = target;
    return true;
}

}  // namespace qk
