#pragma once

#include "BookmarkSheetCallback.h"
#include "Components/KeyedListModel.h"
#include "bookmarks/BookmarkImport.h"

#include "State/AppState.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// The sheet in which pasted browser exports or JSON become bookmarks: a preview follows the text
// 300 ms after its last change (parsed on a worker; only the newest parse shows), and "导入" parses
// the text afresh and sends every entry in one request. The sheet stays open after an import so that
// its result can be read; the home screen reloads first. The presenter's actions own it, so closing
// the sheet leaves a running import to finish.
//
// `previewRows` holds the first eight entries; roles: title, detail ("「category」 · url").
class BookmarkImportSheetViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the bookmark screen owns its import sheet")
    Q_PROPERTY(QStringList modeTitles READ modeTitles CONSTANT)
    Q_PROPERTY(int mode READ mode WRITE setMode NOTIFY inputChanged)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY inputChanged)
    Q_PROPERTY(bool hasText READ hasText NOTIFY inputChanged)
    Q_PROPERTY(QString countText READ countText NOTIFY previewChanged)
    Q_PROPERTY(lumora::KeyedListModel *previewRows READ previewRows CONSTANT)
    Q_PROPERTY(QString moreText READ moreText NOTIFY previewChanged)
    Q_PROPERTY(QString resultText READ resultText NOTIFY outcomeChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY outcomeChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY outcomeChanged)
    Q_PROPERTY(QString actionText READ actionText NOTIFY outcomeChanged)
    Q_PROPERTY(bool canImport READ canImport NOTIFY canImportChanged)

public:
    static constexpr std::chrono::milliseconds previewPause{300};
    static constexpr qsizetype previewLimit = 8;

    explicit BookmarkImportSheetViewModel(QObject *parent = nullptr);

    // A fresh showing: mode 自动识别, no text, preview, result or error.
    void present(AppState *state, BookmarkSheetCallback onImported);

    QStringList modeTitles() const;
    // The index into modeTitles.
    int mode() const { return int(m_mode); }
    void setMode(int mode);
    QString text() const { return m_text; }
    void setText(const QString &text);
    bool hasText() const;

    const QList<bm::BMImportItem> &preview() const { return m_preview; }
    // What a finished parse shows (the gallery shows one without waiting for it).
    void setPreview(QList<bm::BMImportItem> items);
    QString countText() const;
    KeyedListModel *previewRows() { return &m_previewRows; }
    QString moreText() const;

    QString resultText() const { return m_resultText; }
    QString errorText() const { return m_errorText; }
    bool busy() const { return m_busy; }
    QString actionText() const { return m_busy ? u"导入中…"_qs : u"导入"_qs; }
    bool canImport() const { return !m_busy && !m_preview.isEmpty(); }
    // What an import leaves shown ("" for none); the gallery shows one without a server.
    void setOutcome(const QString &resultText, const QString &errorText);

    // Parses the text as it is now on a worker and shows the result unless a newer parse has started
    // meanwhile. The pause after each change ends here.
    QCoro::Task<> refreshPreview();
    // Parses the current text anew and sends its entries; a tap while that parse or the request runs
    // is ignored. The counts show on success, after the presenter has reloaded; a refusal shows as the
    // error and the earlier result stays.
    QCoro::Task<> runImport();
    Q_INVOKABLE void startImport() { runImport(); }

Q_SIGNALS:
    void inputChanged();
    void previewChanged();
    void outcomeChanged();
    void canImportChanged();

private:
    void inputEdited();
    void setBusy(bool busy);

    QPointer<AppState> m_state;
    BookmarkSheetCallback m_onImported;
    QTimer m_pause;
    quint64 m_newestParse = 0;
    quint64 m_showing = 0;    // an import of an earlier showing still reloads the home screen, shows nothing
    bool m_importing = false; // from the tap until the import has ended, its own parse included

    bm::BMImportMode m_mode = bm::BMImportMode::automatic;
    QString m_text;
    QList<bm::BMImportItem> m_preview;
    KeyedListModel m_previewRows{{"title", "detail"}};
    QString m_resultText;
    QString m_errorText;
    bool m_busy = false;
};

} // namespace lumora
