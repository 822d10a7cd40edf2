#include "upgrades/upgrade13.h"

#include <sys/stat.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/data_lock.h"
#include "platform/file.h"
#include "records/item.h"
#include "records/item_class.h"
#include "upgrades/class_lists.h"
#include "upgrades/record_images.h"
#include "platform/replacement_files.h"
#include "upgrades/upgrade_screen.h"

namespace qk {

namespace {

constexpr int upgrade_done = 0;
constexpr int upgrade_failed = 1;

int cannot_open(UpgradeScreen& screen, const std::string& name) {
    screen.clear();
    screen.write("\n Can't open " + name + ". You must be in the ORVA Data directory.\n\n Press any key.\n");
    screen.wait_key();
    return upgrade_failed;
}

// Another program of the system is changing the data files.
int files_in_use(UpgradeScreen& screen) {
    screen.clear();
    screen.write("\n File in use by another user - try again\n\n Press any key.\n");
    screen.wait_key();
    return upgrade_failed;
}

int already_upgraded(UpgradeScreen& screen) {
    screen.write(
        "\n\n The Class file already exits.\n\n Running this program a second time will corrupt the Item file.\n"
        " Program aborted.\n Press any key.");
    screen.wait_key();
    return upgrade_done;
}

bool exists(const std::string& path) {
    struct stat st {};
    return ::stat(resolve_case_insensitive(path).c_str(), &st) == 0;
}

// The whole item file, read at once: its records and any bytes after the
// last whole record, which are written back as they were, and the file as
// it was read.
struct ItemFileImage {
    std::vector<ItemRecord> items;
    std::vector<std::uint8_t> tail;
    std::vector<std::uint8_t> as_read;
};

// Nothing when the file cannot be opened for update (the upgrade writes it)
// or read.
std::optional<ItemFileImage> read_item_file(const DataDirectory& dir) {
    auto file = File::open(dir.file(ItemRecord::file_name), File::Mode::update);
    if (!file) return std::nullopt;
    std::vector<std::uint8_t> bytes(file->size());
    if (file->read_at(0, bytes) != bytes.size()) return std::nullopt;
    ItemFileImage image;
    image.items.resize(bytes.size() / ItemRecord::size);
    for (std::size_t n = 0; n < image.items.size(); ++n)
        std::memcpy(image.items[n].bytes().data(), bytes.data() + n * ItemRecord::size, ItemRecord::size);
    image.tail.assign(bytes.begin() + static_cast<std::ptrdiff_t>(image.items.size() * ItemRecord::size), bytes.end());
    image.as_read = std::move(bytes);
    return image;
}

std::vector<std::uint8_t> item_file_bytes(const ItemFileImage& image) {
    std::vector<std::uint8_t> bytes = file_image(image.items);
    bytes.insert(bytes.end(), image.tail.begin(), image.tail.end());
    return bytes;
}

// True when the item file holds what the upgrade read: no program changed
// an item while the user read the screens.
bool unchanged_since_read(const DataDirectory& dir, const ItemFileImage& image) {
    auto file = File::open(dir.file(ItemRecord::file_name), File::Mode::read);
    if (!file || file->size() != image.as_read.size()) return false;
    std::vector<std::uint8_t> bytes(image.as_read.size());
    return file->read_at(0, bytes) == bytes.size() && bytes == image.as_read;
}

// Both files are complete before either is put in place, and the item file
// goes first: a run that stops between the two leaves no class file, and
// running again links the items the same way. They go in place under the
// data directory's lock.
int write_files(UpgradeScreen& screen, const DataDirectory& dir, const ItemFileImage& image,
                const std::vector<ClassRecord>& classes) {
    ReplacementFiles files;
    if (!files.stage(ItemRecord::file_name, dir.file(ItemRecord::file_name), item_file_bytes(image)))
        return cannot_open(screen, ItemRecord::file_name);
    if (!files.stage(ClassRecord::file_name, dir.file(ClassRecord::file_name), file_image(classes)))
        return cannot_open(screen, ClassRecord::file_name);
    // What the user reads after it waits for a key: it is shown once the
    // lock is back.
    bool in_use = false;
    bool upgraded = false;
    std::optional<std::string> failed;
    {
        DataLock lock;
        const auto section = lock.acquire(dir.host_path);
        in_use = !section || !unchanged_since_read(dir, image);
        // Another run may have finished in the meantime.
        upgraded = !in_use && exists(dir.file(ClassRecord::file_name));
        if (!in_use && !upgraded) failed = files.commit();
    }
    if (in_use) return files_in_use(screen);
    if (upgraded) return already_upgraded(screen);
    if (failed) return cannot_open(screen, *failed);
    return upgrade_done;
}

void show_classes_found(UpgradeScreen& screen, const std::vector<std::int16_t>& classes) {
    screen.write("\n Classes found:");
    for (std::int16_t class_no : classes) screen.write("\n   " + right_aligned(class_no, 3));
    screen.write("\n\n Press any key");
    screen.wait_key();
}

void show_linked_classes(UpgradeScreen& screen, const std::vector<ClassRecord>& classes) {
    screen.clear();
    screen.write(" Linking Class file to Item file.\n");
    for (std::size_t c = 1; c < classes.size(); ++c)
        screen.write("\n Linking Class " + std::to_string(classes[c].class_no()) + "  Count " +
                     std::to_string(classes[c].item_count()));
    screen.show();
}

int build_and_link(UpgradeScreen& screen, const DataDirectory& dir, ItemFileImage& image, MemoryBudget& memory) {
    std::vector<ClassRecord> classes;
    {
        MemoryBudget::Allocation table =
            memory.allocate("Build Class File", static_cast<std::uint32_t>(max_found_classes * sizeof(std::int16_t)));
        if (!table.ok()) {
            screen.write("\n\n\r Allocation for \"Build Class File\" didn't take.");
            screen.wait_key();
            return upgrade_failed;
        }
        const std::vector<std::int16_t> found = classes_of_items(image.items);
        classes = class_file_records(found);
        show_classes_found(screen, found);
    }
    link_items_to_classes(image.items, classes);
    show_linked_classes(screen, classes);
    if (const int failed = write_files(screen, dir, image, classes); failed != upgrade_done) return failed;
    screen.write(
        "\n\n Security option 14 is needed to add descriptions to the new Class file.\n\n Upgrade 1.4 complete. Press "
        "any key");
    screen.wait_key();
    return upgrade_done;
}

}  // namespace

int upgrade_from_release13(Console& console, const DataDirectory& directory, MemoryBudget& memory) {
    UpgradeScreen screen(console);
    const DataDirectory dir = resolved(directory);
    screen.clear();
    screen.write(" UPGRADE from 1.3 - Building Class File and linking Item file to it.\n");
    if (!can_enter(dir)) return cannot_open(screen, dir.dos_path);
    if (exists(dir.file(ClassRecord::file_name))) return already_upgraded(screen);
    auto image = read_item_file(dir);
    if (!image) return cannot_open(screen, ItemRecord::file_name);
    return build_and_link(screen, dir, *image, memory);
}

}  // namespace qk
