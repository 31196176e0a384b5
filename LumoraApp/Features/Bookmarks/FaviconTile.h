#pragma once

#include "FaviconLoader.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// What one favicon tile shows: the cached icon (source), or its placeholder: "globe" once a load failed,
// "photo.on.rectangle" before. An icon once shown stays, even when a later address fails beneath it;
// failed is never cleared. An empty address fails at once and sends nothing.
class FaviconTile : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(lumora::FaviconLoader *loader READ loader WRITE setLoader NOTIFY loaderChanged)
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(int pixelSize READ pixelSize WRITE setPixelSize NOTIFY pixelSizeChanged)
    Q_PROPERTY(QString source READ source NOTIFY stateChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY stateChanged)
    Q_PROPERTY(QString placeholderSymbol READ placeholderSymbol NOTIFY stateChanged)

public:
    explicit FaviconTile(QObject *parent = nullptr);

    FaviconLoader *loader() const { return m_loader; }
    void setLoader(FaviconLoader *loader);
    QString url() const { return m_url; }
    void setUrl(const QString &url);
    int pixelSize() const { return m_pixelSize; }
    void setPixelSize(int pixelSize);
    QString source() const { return m_source; }
    bool failed() const { return m_failed; }
    QString placeholderSymbol() const;

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void loaderChanged();
    void urlChanged();
    void pixelSizeChanged();
    void stateChanged();

private:
    void load();
    void onFinished(const QString &url, bool ok);
    void showCached(const QString &url);
    void fail();

    QPointer<FaviconLoader> m_loader;
    QString m_url;
    int m_pixelSize = 30;
    QString m_source;
    bool m_failed = false;
    bool m_complete = false;
    QString m_waitingFor; // the address whose request this tile waits for
};

} // namespace lumora
