#pragma once

// Adding, changing and deleting the records of the five master files from
// the FILE MAINT. column. Adding and changing run the record entry forms;
// deleting refuses a record that another record still refers to, and
// otherwise only empties its key.

#include <cstdint>
#include <functional>

#include "frame/main_menu.h"
#include "frame/module.h"
#include "masters/master_access.h"

namespace qk {

// Whether a record of a master file is still referred to from the files of
// later subsystems: each check is given the record number and answers true
// when some record there refers to it. The program wires them in from the
// subsystems that own those files; a missing check finds nothing.
struct MasterReferences {
    using Check = std::function<bool(Module&, std::int16_t rec)>;
    // An open sales order with the customer, salesperson, marketing account
    // or terms record.
    Check open_order_by_customer;
    Check open_order_by_salesperson;
    Check open_order_by_account;
    Check open_order_by_terms;
    // A sales order in the order history with the customer or salesperson.
    Check history_by_customer;
    Check history_by_salesperson;
    // An invoice with the terms record.
    Check invoice_by_terms;
    // Commission history of the salesperson.
    Check commission_history_by_salesperson;
};

void add_customer(Module& m);
void change_customer(Module& m);
void delete_customer(Module& m, const MasterReferences& references);

void add_salesperson(Module& m);
void change_salesperson(Module& m);
void delete_salesperson(Module& m, const MasterReferences& references);

void add_account(Module& m);
void change_account(Module& m);

void add_sales_tax(Module& m);
void change_sales_tax(Module& m);

void add_terms(Module& m);
void change_terms(Module& m);

// Deleting a sales tax code, a terms code or a marketing account.
void delete_master_code(Module& m, MasterKind kind, const MasterReferences& references);

// The FILE MAINT. entries of the five master files (fifteen), and the add
// and change entries of the volume discounts, which run on the same forms
// driver. The deletes ask the references given.
Operations maintenance_operations(const MasterReferences& references);

}  // namespace qk
