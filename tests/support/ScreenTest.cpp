#include "support/ScreenTest.h"

#include <QQuickItem>

namespace lumora::test {

QQuickItem *ScreenTest::load(const QUrl &url, const QVariantMap &initialProperties)
{
    QQuickItem *root = screen().load(url, initialProperties);
    EXPECT_NE(root, nullptr) << screen().errors().join(u'\n').toStdString();
    return root;
}

QQuickItem *ScreenTest::loadSnippet(const QByteArray &qml, const QVariantMap &initialProperties)
{
    QQuickItem *root = screen().loadSnippet(qml, initialProperties);
    EXPECT_NE(root, nullptr) << screen().errors().join(u'\n').toStdString();
    return root;
}

QQuickItem *ScreenTest::item(const QString &objectName)
{
    QQuickItem *found = screen().find(objectName);
    EXPECT_NE(found, nullptr) << "no item named " << objectName.toStdString();
    return found;
}

void ScreenTest::TearDown()
{
    m_screen.reset();
    EXPECT_TRUE(m_warnings.messages().isEmpty()) << "warnings while the test ran:\n"
                                                 << m_warnings.messages().join(u'\n').toStdString();
}

} // namespace lumora::test
