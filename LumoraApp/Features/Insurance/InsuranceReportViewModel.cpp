/*
 * Turns the tab's lists into one Markdown report and keeps three views of it: a counts line,
 * source pieces and rendered pieces. A change of the lists or of the day leads to rebuild(), which
 * stores the first two at once and hands the text to prepare() for the third. prepare() converts
 * on a worker, and a generation number decides whether its result is still wanted. Copying, saving
 * and sharing don't use these stored pieces: they call reportText() again and end in a notice.
 */
#include "InsuranceReportViewModel.h"

#include "Services/ExportFiles.h"
#include "insurance/InsuranceReport.h"
#include "util/Background.h"
#include "util/DateUtils.h"
#include "util/Graphemes.h"

#include <QCoroFuture>
#include <QDir>
#include <QFileInfo>
#include <QFuture>
#include <QStandardPaths>

namespace lumora {

QString insuranceReportCountsLine(const QString &report, const QString &todayKey, qsizetype policies, qsizetype members)
{
    return u"生成于 "_qs + todayKey + u" · "_qs + QString::number(graphemeCount(report)) + u" 字 · 保单 "_qs +
           QString::number(policies) + u" 张 · 成员 "_qs + QString::number(members) + u" 人"_qs;
}

InsuranceReportViewModel::InsuranceReportViewModel(QObject *parent) : QObject(parent)
{
    // With no root yet this builds a report of empty lists, so the properties hold text before a
    // root is set.
    rebuild();
}

void InsuranceReportViewModel::setRoot(InsuranceRootViewModel *root)
{
    if (m_root == root)
        return;
    if (m_root) {
        disconnect(m_root, nullptr, this, nullptr);
        if (AppState *state = m_root->appState())
            disconnect(&state->clock(), nullptr, this, nullptr);
    }
    m_root = root;
    if (root) {
        connect(root, &InsuranceRootViewModel::listsChanged, this, &InsuranceReportViewModel::rebuild);
        if (AppState *state = root->appState())
            connect(&state->clock(), &Clock::ticked, this, &InsuranceReportViewModel::clockTicked);
    }
    rebuild();
    Q_EMIT rootChanged();
}

QDateTime InsuranceReportViewModel::now() const
{
    // Without a root or its app state the system clock stands in, so the report day and the file
    // name still have a date.
    if (m_root && m_root->appState())
        return m_root->appState()->clock().now();
    return QDateTime::currentDateTime();
}

QString InsuranceReportViewModel::reportText() const
{
    if (!m_root)
        return InsuranceReport::generate(std::nullopt, {}, {}, now(), DateUtils::currentCalendar(), QString());
    AppState *state = m_root->appState();
    QString host;
    if (state) {
        // A host name in the settings wins; an absent or empty one falls back to the server's
        // host.
        host = state->settings().value(u"reportHostName"_qs).toString();
        if (host.isEmpty())
            host = state->serverHost();
    }
    return InsuranceReport::generate(m_root->overview(), m_root->members(), m_root->enrichedPolicies(), now(),
                                     DateUtils::currentCalendar(), host);
}

void InsuranceReportViewModel::clockTicked()
{
    // Ticks within the report's day do nothing; only another day makes the text and the dated file
    // name stale.
    if (DateUtils::currentCalendar().day(now()) != m_reportDay)
        rebuild();
}

void InsuranceReportViewModel::rebuild()
{
    const QDateTime at = now();
    m_reportDay = DateUtils::currentCalendar().day(at);
    const QString report = reportText();
    m_countsLine = insuranceReportCountsLine(report, DateUtils::todayKey(at), m_root ? m_root->policies().size() : 0,
                                             m_root ? m_root->members().size() : 0);
    m_sourceBlocks = insuranceReportChunks(report);
    Q_EMIT reportChanged();
    // The task is not awaited: a QCoro task starts at once and runs on after its handle is
    // dropped. Until it ends, previewBlocks still shows the previous report.
    prepare(report, ++m_generation);
}

QCoro::Task<> InsuranceReportViewModel::prepare(QString markdown, quint64 generation)
{
    // The view model can be destroyed while the worker runs, so no member may be touched after the
    // co_await before this pointer is checked. The text is taken by value because the caller's
    // copy is gone by then.
    QPointer<InsuranceReportViewModel> self(this);
    ++m_preparing;
    Q_EMIT previewChanged();
    QFuture<QList<InsuranceReportBlock>> converting =
        runInBackground([markdown] { return insuranceReportPreview(markdown); });
    QList<InsuranceReportBlock> blocks = co_await converting;
    if (!self)
        co_return;
    // A count, not a flag, because runs overlap. If generations 5 and 6 are both running, the
    // count is 2; when 5 ends it falls to 1, its blocks are dropped because m_generation is 6, and
    // isPreparing stays true until 6 ends.
    --m_preparing;
    if (generation == m_generation)
        m_previewBlocks = std::move(blocks);
    Q_EMIT previewChanged();
}

QVariantList InsuranceReportViewModel::previewBlockList() const
{
    QVariantList list;
    list.reserve(m_previewBlocks.size());
    for (const InsuranceReportBlock &block : m_previewBlocks)
        list.append(QVariant::fromValue(block));
    return list;
}

QString InsuranceReportViewModel::fileName() const
{
    return u"家庭保障报告-"_qs + DateUtils::todayKey(now()) + u".md"_qs;
}

void InsuranceReportViewModel::setDocumentsFolder(std::optional<QString> folder)
{
    // An empty argument still fills the outer optional, so from here on the standard documents
    // folder is not asked for.
    m_documentsFolder = std::move(folder);
    Q_EMIT reportChanged();
}

QString InsuranceReportViewModel::saveFolder() const
{
    // Outer empty: the system's documents folder. Outer set, inner empty: an empty string, which
    // leads to the temporary folder below.
    const QString documents = m_documentsFolder ? m_documentsFolder->value_or(QString())
                                                : QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() ? QDir::tempPath() : documents;
}

QUrl InsuranceReportViewModel::shareProposal() const
{
    return QUrl::fromLocalFile(QDir(exportfiles::existingFolder(saveFolder())).filePath(fileName()));
}

void InsuranceReportViewModel::setNotice(const QString &notice, bool isError)
{
    m_notice = notice;
    // Both values are set before their shared signal, and the default argument clears the error
    // mark of an earlier failure.
    m_noticeIsError = isError;
    Q_EMIT noticeChanged();
}

void InsuranceReportViewModel::toggleSource()
{
    m_showSource = !m_showSource;
    Q_EMIT showSourceChanged();
}

void InsuranceReportViewModel::copy()
{
    if (m_root && m_root->appState())
        m_root->appState()->clipboard().setText(reportText());
    setNotice(u"✅ Markdown 已复制到剪贴板"_qs);
}

void InsuranceReportViewModel::writeReport(const QString &folder, const QString &path)
{
    QString error;
    // mkpath also succeeds when the folder already exists, so only a real failure stops here.
    if (!QDir().mkpath(folder)) {
        setNotice(u"保存失败：无法创建文件夹 "_qs + folder, true);
        return;
    }
    if (!exportfiles::writeAtomically(path, reportText().toUtf8(), &error)) {
        setNotice(u"保存失败："_qs + error, true);
        return;
    }
    setNotice(u"📥 已保存："_qs + QFileInfo(path).fileName());
}

void InsuranceReportViewModel::save()
{
    const QString folder = saveFolder();
    writeReport(folder, QDir(folder).filePath(fileName()));
}

void InsuranceReportViewModel::shareTo(const QUrl &target)
{
    // toLocalFile() gives an empty path for any other kind of URL, so such a target is refused
    // before a path is made from it.
    if (!target.isLocalFile()) {
        setNotice(u"保存失败：只能保存到本机文件夹"_qs, true);
        return;
    }
    const QString path = target.toLocalFile();
    writeReport(QFileInfo(path).absolutePath(), path);
}

} // namespace lumora
