#pragma once

// The screens of the volume discount tables: choosing the item, the steps
// the add and change entries run by the record entry driver, the
// delete dialogue and the listing.

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "entry/form_engine.h"
#include "entry/record_entry.h"
#include "frame/item_file.h"
#include "frame/module.h"
#include "frame/write_refusal.h"
#include "masters/volume_discount.h"
#include "platform/memory_budget.h"

namespace qk {

inline constexpr const char* volume_discount_item_prompt = "\n\n\r Volume Discount Item #";
inline constexpr const char* has_volume_discount_text = "   This Item # has a Volume Discount.";
inline constexpr const char* has_no_volume_discount_text = "   This Item # has no Volume Discount.";

// The form of the add and change screens: element 0 unused, then for each
// break k a quantity (" Quantity %2d") and a price (" Price    %2d"), both 6
// wide. Built once at start-up, right after the free memory is recorded.
inline constexpr int volume_discount_field_count = 10;
using VolumeDiscountForm = std::array<entry::FieldDescriptor, volume_discount_field_count + 1>;
VolumeDiscountForm volume_discount_form();

// Asks for an item until it is one on file that has a table (or, for_add,
// that has none yet). Returns 0 when the entry is left empty; when adding
// 1; otherwise the table's record number, with the table read into `table`.
// The item and its record number are left in `item` and `item_rec`.
std::int16_t select_volume_discount_item(Module& m, bool for_add, ItemRecord& item, std::int16_t& item_rec,
                                         VolumeDiscountRecord& table);

// What the add or change function holds while it runs: the working record
// (taken from the working memory when the function starts), the item and
// the table's record number.
struct VolumeDiscountEntry {
    explicit VolumeDiscountEntry(Module& m, bool adding);

    bool adding;
    std::int16_t table_rec = 0;
    std::int16_t item_rec = 0;
    VolumeDiscountRecord table;
    WorkingItemRecord item;
    std::string title;

private:
    MemoryBudget::Allocation memory_;
};

// The entry's set-up: the title line, the item, the record (reserved and
// started with break 1 at quantity 1 when adding, read when changing), the
// form title "%s FOR %s" and the form loaded from the record. False when
// the user gave no item number (or the file has no room for a new table).
bool volume_discount_setup(Module& m, VolumeDiscountEntry& e, std::span<entry::FieldDescriptor> form);

// Loads fields 1 to 10 from the table.
void load_volume_discount_form(const VolumeDiscountRecord& table, std::span<entry::FieldDescriptor> form);

// The entry's check: takes the texts over into the table and marks every price
// of a break with a quantity and no price, and every number the table cannot
// hold. 0 when nothing is marked, else 1.
int check_volume_discount_form(std::span<entry::FieldDescriptor> form, VolumeDiscountRecord& table);

// The entry's store after a passed check, in a locked section: the table at
// its number (a free record found now when adding) and the item pointing at
// it. The table's record number; nothing written when the lock could not
// be had or a write failed, which the user has been told.
Written store_volume_discount(Module& m, VolumeDiscountEntry& e);

// The add and change entries: each table chosen by its item is shown in
// the form until the item question is answered with nothing.
class VolumeDiscountEntryScreen : public entry::EntryScreen {
public:
    VolumeDiscountEntryScreen(Module& m, bool adding);

    entry::SetUp set_up(Module& m, entry::Showing showing) override;
    std::span<entry::FieldDescriptor> table() override { return form_; }
    int check(Module& m) override;
    entry::AfterCheck store(Module& m, int check) override;

private:
    VolumeDiscountForm form_;
    VolumeDiscountEntry entry_;
};

// "Delete Volume Disc.": frees the tables of one item after another.
void delete_volume_discounts(Module& m);

// "L Volume Discount": by item number or the whole file, on the screen or
// the printer.
void list_volume_discounts(Module& m);

}  // namespace qk
