/*
 * Compares two documents list by list: tasks and transactions go through ListChange::between,
 * while the five other lists are compared whole.
 */
#include "model/DocumentChange.h"

namespace lumora {

DocumentChange DocumentChange::between(const LumoraData &before, const LumoraData &after)
{
    // The version and meta are not compared, so a document that was only stamped by touch() gives
    // no change at all.
    DocumentChange change;
    change.tasks = ListChange::between(before.tasks, after.tasks);
    change.transactions = ListChange::between(before.transactions, after.transactions);
    change.areas = before.areas != after.areas;
    change.projects = before.projects != after.projects;
    change.categories = before.categories != after.categories;
    change.accounts = before.accounts != after.accounts;
    change.budgets = before.budgets != after.budgets;
    return change;
}

} // namespace lumora
