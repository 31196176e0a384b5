#include "routes/Routes.h"

namespace lumora::devserver {

void addAllRoutes(Router &router)
{
    addDocumentRoutes(router);
    addSyncedEditRoutes(router);
}

} // namespace lumora::devserver
