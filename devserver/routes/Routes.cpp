#include "routes/Routes.h"

namespace lumora::devserver {

void addAllRoutes(Router &router)
{
    addDocumentRoutes(router);
}

} // namespace lumora::devserver
