#pragma once

namespace lumora::devserver {

class Router;

// Each feature area adds its routes from its own file in this folder.
void addDocumentRoutes(Router &router);
void addSyncedEditRoutes(Router &router);
void addBookmarkRoutes(Router &router);
void addChecklistRoutes(Router &router);
void addInsuranceRoutes(Router &router);
void addLedgerRoutes(Router &router);

// Every area's routes, in the order the server tries them.
void addAllRoutes(Router &router);

} // namespace lumora::devserver
