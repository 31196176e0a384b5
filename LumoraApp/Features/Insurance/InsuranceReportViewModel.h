#pragma once

#include "InsuranceReportPreview.h"
#include "InsuranceRootViewModel.h"

#include <QCoroTask>
#include <QDate>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace lumora {

// The report section: the family insurance report of the tab's lists, its counts line, the rendered
// or source view, and copying, saving and sharing it. The text is made again whenever the tab's lists
// change or a new day begins; the rendered form is prepared on a worker and only the newest one is
// shown. Copy and save make the text afresh at the moment of the tap.
class InsuranceReportViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(lumora::InsuranceRootViewModel *root READ root WRITE setRoot NOTIFY rootChanged)
    Q_PROPERTY(QString countsLine READ countsLine NOTIFY reportChanged)
    Q_PROPERTY(QStringList sourceBlocks READ sourceBlocks NOTIFY reportChanged)
    Q_PROPERTY(QVariantList previewBlocks READ previewBlockList NOTIFY previewChanged)
    Q_PROPERTY(bool isPreparing READ isPreparing NOTIFY previewChanged)
    Q_PROPERTY(bool showSource READ showSource NOTIFY showSourceChanged)
    Q_PROPERTY(QString toggleTitle READ toggleTitle NOTIFY showSourceChanged)
    Q_PROPERTY(QString notice READ notice NOTIFY noticeChanged)
    Q_PROPERTY(bool noticeIsError READ noticeIsError NOTIFY noticeChanged)
    Q_PROPERTY(QString fileName READ fileName NOTIFY reportChanged)
    Q_PROPERTY(QUrl shareProposal READ shareProposal NOTIFY reportChanged)

public:
    explicit InsuranceReportViewModel(QObject *parent = nullptr);

    InsuranceRootViewModel *root() const { return m_root; }
    void setRoot(InsuranceRootViewModel *root);

    // Made afresh from the tab's lists and the clock.
    QString reportText() const;
    QString countsLine() const { return m_countsLine; }
    // The text shown by the source view, in the same pieces as the preview.
    QStringList sourceBlocks() const { return m_sourceBlocks; }
    const QList<InsuranceReportBlock> &previewBlocks() const { return m_previewBlocks; }
    QVariantList previewBlockList() const;
    bool isPreparing() const { return m_preparing > 0; }
    bool showSource() const { return m_showSource; }
    QString toggleTitle() const { return m_showSource ? u"预览"_qs : u"原文"_qs; }
    QString notice() const { return m_notice; }
    // A failed save: shown in the danger colour, never like a success.
    bool noticeIsError() const { return m_noticeIsError; }
    // "家庭保障报告-<today>.md"
    QString fileName() const;
    // Where save() writes: the documents folder, the temporary folder when none is named.
    QString saveFolder() const;
    // A test's folder in place of the documents folder; none names no folder at all.
    void setDocumentsFolder(std::optional<QString> folder);
    // The save dialog's proposal: the file name in the documents folder.
    QUrl shareProposal() const;

    Q_INVOKABLE void toggleSource();
    Q_INVOKABLE void copy();
    Q_INVOKABLE void save();
    // The share dialog's choice: the report written there as save() writes it.
    Q_INVOKABLE void shareTo(const QUrl &target);

Q_SIGNALS:
    void rootChanged();
    void reportChanged();
    void previewChanged();
    void showSourceChanged();
    void noticeChanged();

private:
    QDateTime now() const;
    void rebuild();
    void clockTicked();
    void writeReport(const QString &folder, const QString &path);
    void setNotice(const QString &notice, bool isError = false);
    QCoro::Task<> prepare(QString markdown, quint64 generation);

    QPointer<InsuranceRootViewModel> m_root;
    QString m_countsLine;
    QStringList m_sourceBlocks;
    QList<InsuranceReportBlock> m_previewBlocks;
    int m_preparing = 0;
    quint64 m_generation = 0;
    bool m_showSource = false;
    QString m_notice;
    bool m_noticeIsError = false;
    QDate m_reportDay;
    std::optional<std::optional<QString>> m_documentsFolder;
};

// The counts line of a report: its day, its length in characters as read, and the two list sizes.
QString insuranceReportCountsLine(const QString &report, const QString &todayKey, qsizetype policies,
                                  qsizetype members);

} // namespace lumora
