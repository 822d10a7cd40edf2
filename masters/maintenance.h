#pragma once

// Adding, changing and deleting the records of the five master files from
// the FILE MAINT. column. Adding and changing run the record entry forms;
// deleting refuses a record that another record still refers to, and
// otherwise only empties its key.

#include "frame/main_menu.h"
#include "frame/module.h"
#include "masters/master_access.h"

namespace qk {

void add_customer(Module& m);
void change_customer(Module& m);
void delete_customer(Module& m);

void add_salesperson(Module& m);
void change_salesperson(Module& m);
void delete_salesperson(Module& m);

void add_account(Module& m);
void change_account(Module& m);

void add_sales_tax(Module& m);
void change_sales_tax(Module& m);

void add_terms(Module& m);
void change_terms(Module& m);

// Deleting a sales tax code, a terms code or a marketing account.
void delete_master_code(Module& m, MasterKind kind);

// The FILE MAINT. entries of the five master files (fifteen), and the add
// and change entries of the volume discounts, which run on the same forms
// driver.
Operations maintenance_operations();

}  // namespace qk
