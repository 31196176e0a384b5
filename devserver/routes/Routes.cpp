/*
 * Runs each area's registration on the one router; the order of calls matters.
 */
#include "routes/Routes.h"

namespace lumora::devserver {

void addAllRoutes(Router &router)
{
    addDocumentRoutes(router);
    addSyncedEditRoutes(router);
    addBookmarkRoutes(router);
    addChecklistRoutes(router);
    addInsuranceRoutes(router);
    addLedgerRoutes(router);
}

} // namespace lumora::devserver
