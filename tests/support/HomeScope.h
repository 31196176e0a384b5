#pragma once

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryDir>

namespace lumora::test {

// A home folder of the test's own for one test, holding only the folders it names (none at all by
// default: a desktop without "Documents" or "Pictures"); the previous home comes back afterwards.
class HomeScope {
public:
    explicit HomeScope(const QStringList &folders = {}) : m_previous(qgetenv("HOME"))
    {
        for (const QString &folder : folders)
            QDir(m_home.path()).mkpath(folder);
        qputenv("HOME", QFile::encodeName(m_home.path()));
    }
    ~HomeScope() { qputenv("HOME", m_previous); }
    HomeScope(const HomeScope &) = delete;
    HomeScope &operator=(const HomeScope &) = delete;

    QString path() const { return m_home.path(); }
    QString filePath(const QString &name) const { return QDir(m_home.path()).filePath(name); }

private:
    QByteArray m_previous;
    QTemporaryDir m_home;
};

} // namespace lumora::test
