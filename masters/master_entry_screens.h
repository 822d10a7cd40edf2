#pragma once

// The add and change entries of the five master files. Adding starts each
// record new and repeats until its key is left empty; changing asks for the
// record to change, shows it with its key locked, and repeats until the
// question is answered with nothing. Each entry holds the record it edits
// and its form.

#include <cstdint>
#include <span>
#include <string_view>

#include "entry/record_entry.h"
#include "masters/master_forms.h"
#include "platform/memory_budget.h"
#include "records/customer.h"
#include "records/marketing_account.h"
#include "records/sales_tax.h"
#include "records/salesperson.h"
#include "records/terms.h"

namespace qk {

template <typename Record, int Fields>
class MasterEntryScreen : public entry::EntryScreen {
public:
    entry::SetUp set_up(Module& m, entry::Showing showing) override;
    std::span<entry::FieldDescriptor> table() override { return form_; }
    entry::AfterCheck store(Module& m, int check) override;

    Record& record() { return record_; }
    entry::FormTable<Fields>& form() { return form_; }
    // The record being changed.
    std::int16_t chosen_rec() const { return chosen_rec_; }

protected:
    MasterEntryScreen(bool adding, std::string_view add_title, std::string_view change_heading,
                      const entry::FormTable<Fields>& form);

    // Starts a new record: its key field empty where the set-up must clear it.
    virtual void start_new() = 0;
    // Asks for the record to change; its number (0 when nothing was given),
    // with the title set.
    virtual std::int16_t choose(Module& m) = 0;
    virtual void load(Module& m) = 0;

    const bool adding_;
    std::string_view change_heading_;
    std::int16_t chosen_rec_ = 0;
    Record record_;
    entry::FormTable<Fields> form_;

private:
    std::string_view add_title_;
};

class CustomerEntry : public MasterEntryScreen<CustomerRecord, customer_field_count> {
public:
    CustomerEntry(Module& m, bool adding);
    int check(Module& m) override;

private:
    void start_new() override;
    std::int16_t choose(Module& m) override;
    void load(Module& m) override;

    // The customer working area the record stands for while the entry runs.
    MemoryBudget::Allocation memory_;
};

class SalespersonEntry : public MasterEntryScreen<SalespersonRecord, salesperson_field_count> {
public:
    explicit SalespersonEntry(bool adding);
    int check(Module& m) override;

private:
    void start_new() override;
    std::int16_t choose(Module& m) override;
    void load(Module& m) override;
};

class AccountEntry : public MasterEntryScreen<MarketingAccountRecord, account_field_count> {
public:
    explicit AccountEntry(bool adding);
    int check(Module& m) override;

private:
    void start_new() override;
    std::int16_t choose(Module& m) override;
    void load(Module& m) override;
};

class SalesTaxEntry : public MasterEntryScreen<SalesTaxRecord, sales_tax_field_count> {
public:
    explicit SalesTaxEntry(bool adding);
    int check(Module& m) override;

private:
    void start_new() override;
    std::int16_t choose(Module& m) override;
    void load(Module& m) override;
};

class TermsEntry : public MasterEntryScreen<TermsRecord, terms_field_count> {
public:
    explicit TermsEntry(bool adding);
    int check(Module& m) override;

private:
    void start_new() override;
    std::int16_t choose(Module& m) override;
    void load(Module& m) override;
};

}  // namespace qk
