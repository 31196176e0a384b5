/*
 * Fixes process-wide Qt rendering settings, which take effect only if made before the application
 * and its first window exist.
 */
#include "support/HeadlessGui.h"

#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QtGlobal>

namespace lumora::test {

void prepareHeadlessGui()
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

} // namespace lumora::test
