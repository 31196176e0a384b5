#include "support/InsuranceDemoServer.h"

#include "FeatureDemoData.h"
#include "Store.h"

#include <QDir>

namespace lumora::test {

InsuranceDemoServer::InsuranceDemoServer(QDate today)
{
    const QString dataFile = QDir(m_folder.path()).filePath(u"data.json"_qs);
    devserver::Store store(dataFile);
    devserver::seedFeatureDemo(store, today);
    QString error;
    store.saveChanges(&error);
    m_server = std::make_unique<devserver::DevServerThread>(password, dataFile);
}

} // namespace lumora::test
