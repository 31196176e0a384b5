#include "DevServer.h"

namespace lumora::devserver {

DevServer::DevServer(QObject *parent) : QObject(parent) {}

} // namespace lumora::devserver
