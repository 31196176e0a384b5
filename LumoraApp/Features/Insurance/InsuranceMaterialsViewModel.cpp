/*
 * Fetches the server's material records, sorts them into a tile model and three status row models,
 * and carries out submitting, deleting, copying and opening. load() takes a gate ticket, waits for
 * the answer and passes it to setMaterials(), which settles the thumbnails before refreshRows()
 * because the tile rows hold thumbnail pointers. submit() and remove() follow a success with
 * load(), so the list shown comes from the server and not from local edits. The coroutines hold a
 * QPointer to this object and test it after a wait before touching members, since the object may
 * be destroyed meanwhile.
 */
#include "InsuranceMaterialsViewModel.h"

#include "InsuranceMaterialImage.h"
#include "api/Attempt.h"
#include "insurance/InsuranceDraftParser.h"
#include "insurance/InsuranceEndpoints.h"

namespace lumora {

namespace {

// Puts the count in parentheses after the title: "⏳ 待解析" with 3 gives "⏳ 待解析 (3)". fromUtf16()
// gets no length, so the title must end in a null character, as the literals passed below do.
QString groupTitle(const char16_t *title, qsizetype count)
{
    return QString::fromUtf16(title) + u" ("_qs + QString::number(count) + u')';
}

} // namespace

InsuranceMaterialsViewModel::InsuranceMaterialsViewModel(QObject *parent) : QObject(parent)
{
}

// Sets the link without loading anything; reload() does the loading, and without a root it has no
// app state and returns at once.
void InsuranceMaterialsViewModel::setRoot(InsuranceRootViewModel *root)
{
    if (m_root == root)
        return;
    m_root = root;
    Q_EMIT rootChanged();
}

// Null without a root, so callers test the result before reaching the API, the clipboard or the
// link opener.
AppState *InsuranceMaterialsViewModel::appState() const
{
    return m_root ? m_root->appState() : nullptr;
}

QList<InsuranceMaterial> InsuranceMaterialsViewModel::group(const QString &parseStatus) const
{
    QList<InsuranceMaterial> found;
    for (const InsuranceMaterial &material : m_materials) {
        if (material.parseStatus == parseStatus)
            found.append(material);
    }
    return found;
}

// The pointer goes into m_materials and is invalid once a load replaces the list, so callers use
// it at once and copy what must outlive that. With a repeated id the first record wins.
const InsuranceMaterial *InsuranceMaterialsViewModel::find(const QString &materialId) const
{
    for (const InsuranceMaterial &material : m_materials) {
        if (material.id == materialId)
            return &material;
    }
    return nullptr;
}

void InsuranceMaterialsViewModel::setShowSubmit(bool show)
{
    if (m_showSubmit == show)
        return;
    m_showSubmit = show;
    Q_EMIT submitChanged();
}

void InsuranceMaterialsViewModel::setMaterialType(const QString &type)
{
    if (m_materialType == type)
        return;
    m_materialType = type;
    Q_EMIT submitChanged();
}

void InsuranceMaterialsViewModel::setFilename(const QString &filename)
{
    if (m_filename == filename)
        return;
    m_filename = filename;
    Q_EMIT submitChanged();
}

void InsuranceMaterialsViewModel::setRawText(const QString &text)
{
    if (m_rawText == text)
        return;
    m_rawText = text;
    Q_EMIT submitChanged();
}

bool InsuranceMaterialsViewModel::canSubmit() const
{
    return !m_submitting && insuranceMaterialNameGiven(m_filename);
}

QVariantList InsuranceMaterialsViewModel::typeOptionList() const
{
    QVariantList list;
    for (const InsuranceOption &option : insuranceMaterialTypeOptions())
        list.append(QVariantMap{{u"id"_qs, option.value}, {u"label"_qs, option.label}});
    return list;
}

// Counts the whole list, while the group titles below count their own rows. With two pending, one
// failed, one parsed and one material in some other state, this title shows 5 and the groups show
// 2, 1 and 1.
QString InsuranceMaterialsViewModel::thumbnailTitle() const
{
    return groupTitle(u"🖼 材料缩略图", m_materials.size());
}

QString InsuranceMaterialsViewModel::pendingTitle() const
{
    return groupTitle(u"⏳ 待解析", m_pendingRows.rowCount());
}

QString InsuranceMaterialsViewModel::failedTitle() const
{
    return groupTitle(u"❌ 解析失败", m_failedRows.rowCount());
}

QString InsuranceMaterialsViewModel::parsedTitle() const
{
    return groupTitle(u"✅ 已入库", m_parsedRows.rowCount());
}

QString InsuranceMaterialsViewModel::deleteMessage() const
{
    return m_deleteTarget ? insuranceMaterialDeleteMessage(*m_deleteTarget) : QString();
}

// An unchanged text sends no signal. A missing text and an empty one count as different here,
// although errorText() reads both as empty.
void InsuranceMaterialsViewModel::setErrorText(std::optional<QString> text)
{
    if (m_errorText == text)
        return;
    m_errorText = std::move(text);
    Q_EMIT errorTextChanged();
}

// Signals even when the text is unchanged, so tapping two unlinked tiles in turn announces the
// same notice twice.
void InsuranceMaterialsViewModel::setNotice(QString text)
{
    m_notice = std::move(text);
    Q_EMIT noticeChanged();
}

void InsuranceMaterialsViewModel::setMaterials(QList<InsuranceMaterial> materials)
{
    m_materials = std::move(materials);
    followThumbs();
    refreshRows();
}

// Rebuilds all four models from m_materials. The copied mark is part of the row content, which is
// why copyId() comes through here too.
void InsuranceMaterialsViewModel::refreshRows()
{
    QList<KeyedListModel::Row> tiles;
    QList<KeyedListModel::Row> pending;
    QList<KeyedListModel::Row> failed;
    QList<KeyedListModel::Row> parsed;
    for (const InsuranceMaterial &material : m_materials) {
        tiles.append({material.id,
                      {QVariant::fromValue(InsuranceMaterialTileContent::make(material)),
                       QVariant::fromValue(m_thumbs.value(material.id))}});
        const KeyedListModel::Row row{material.id,
                                      {QVariant::fromValue(InsuranceMaterialRowContent::make(material, m_copiedId))}};
        // The match is exact; a material in any other state gets a tile but no row.
        if (material.parseStatus == u"pending"_qs)
            pending.append(row);
        else if (material.parseStatus == u"failed"_qs)
            failed.append(row);
        else if (material.parseStatus == u"parsed"_qs)
            parsed.append(row);
    }
    // The models are filled before the signal goes out because the group titles and the has...
    // getters read their row counts.
    m_tiles.setRows(std::move(tiles));
    m_pendingRows.setRows(std::move(pending));
    m_failedRows.setRows(std::move(failed));
    m_parsedRows.setRows(std::move(parsed));
    Q_EMIT materialsChanged();
}

// Tiles stay with their materials; a picture is fetched when its material first shows and again only
// when its address changes.
void InsuranceMaterialsViewModel::followThumbs()
{
    // Thumbnails still wanted move from m_thumbs into kept, so what remains in m_thumbs after the
    // loop has lost its material.
    QHash<QString, InsuranceMaterialThumb *> kept;
    for (const InsuranceMaterial &material : m_materials) {
        // A repeated id is skipped: its thumbnail has already been taken, so a second pass would
        // create another one and overwrite the first in kept.
        if (kept.contains(material.id))
            continue;
        InsuranceMaterialThumb *thumb = m_thumbs.take(material.id);
        if (!thumb)
            thumb = new InsuranceMaterialThumb(this);
        kept.insert(material.id, thumb);
        const std::optional<QString> address = material.imageUrl();
        if (!address || *address == thumb->address())
            continue;
        // The address is recorded before the load starts because loadThumb() compares against it
        // when the picture arrives.
        thumb->setAddress(*address);
        loadThumb(thumb, *address);
    }
    // Deletion is deferred because the tile model still holds these pointers until refreshRows()
    // replaces its rows.
    for (InsuranceMaterialThumb *gone : std::as_const(m_thumbs))
        gone->deleteLater();
    m_thumbs = std::move(kept);
}

// The coroutine keeps its own copy of the address, and the QPointer turns null if the thumbnail is
// deleted during the wait.
QCoro::Task<> InsuranceMaterialsViewModel::loadThumb(QPointer<InsuranceMaterialThumb> thumb, QString address)
{
    AppState *state = appState();
    if (!state)
        co_return;
    QPointer<InsuranceMaterialsViewModel> self(this);
    // Signals only as the count leaves or reaches zero: three overlapping loads count 1, 2, 3, 2,
    // 1, 0 and send two signals, one at the first 1 and one at 0.
    if (++m_imageLoads == 1)
        Q_EMIT picturesLoadingChanged();
    std::optional<QImage> image = co_await InsuranceMaterialImage::load(address, state->api(), tilePixels);
    if (!self)
        co_return;
    if (--m_imageLoads == 0)
        Q_EMIT picturesLoadingChanged();
    // A newer address may have been asked for meanwhile; its own load sets the picture.
    if (thumb && thumb->address() == address)
        thumb->setImage(image.value_or(QImage()));
}

void InsuranceMaterialsViewModel::reload()
{
    load();
}

QCoro::Task<> InsuranceMaterialsViewModel::load()
{
    AppState *state = appState();
    if (!state)
        co_return;
    QPointer<InsuranceMaterialsViewModel> self(this);
    const LoadGate::Ticket ticket = m_gate.start();
    Q_EMIT loadingChanged();
    // The loading and empty cards depend on the gate but are notified through materialsChanged, so
    // both signals are sent at the start and at the end.
    Q_EMIT materialsChanged();
    const auto [answer, failure] = co_await attempt(insuranceMaterials(state->api()));
    // The object is tested first because the gate goes with it. A load overtaken by a newer one
    // leaves without finishing the gate or signalling; that is left to the newer one.
    if (!self || !m_gate.isCurrent(ticket))
        co_return;
    if (answer) {
        QList<InsuranceMaterial> materials;
        materials.reserve(answer->size());
        for (const JSONValue &element : *answer)
            materials.append(InsuranceMaterial::fromJson(element));
        setMaterials(std::move(materials));
        setErrorText(std::nullopt);
    } else {
        // The previous list stays in place after a failure.
        setErrorText(u"加载失败："_qs + failure.value_or(QString()));
    }
    // setMaterials() has already signalled, but while the gate was still loading. For an empty
    // answer showsEmptyCard() was false then and turns true only after finish(), hence the second
    // materialsChanged.
    m_gate.finish(ticket);
    Q_EMIT loadingChanged();
    Q_EMIT materialsChanged();
}

void InsuranceMaterialsViewModel::submitTapped()
{
    if (canSubmit())
        submit();
}

QCoro::Task<> InsuranceMaterialsViewModel::submit()
{
    AppState *state = appState();
    if (!state || m_submitting)
        co_return;
    QPointer<InsuranceMaterialsViewModel> self(this);
    // Set before the first wait, so a second call made meanwhile returns at the check above.
    m_submitting = true;
    Q_EMIT submitChanged();
    if (m_filename.trimmed().isEmpty()) {
        m_submitting = false;
        Q_EMIT submitChanged();
        co_return;
    }
    // Built before the wait, so edits made while the request runs do not alter what is sent.
    const QVariantMap body = insuranceMaterialBody(m_materialType, m_filename, m_rawText);
    const std::optional<QString> failure =
        co_await failureOf(createInsuranceMaterialOnce(state->api(), m_openCreates, m_materials, body));
    if (!self)
        co_return;
    // The fields and the open card are left alone on failure, so the user can try again without
    // retyping.
    if (failure) {
        setErrorText(u"提交失败："_qs + *failure);
        m_submitting = false;
        Q_EMIT submitChanged();
        co_return;
    }
    // Written directly and not through the setters, so one submitChanged covers all three. The
    // chosen type is kept for the next submission.
    m_filename.clear();
    m_rawText.clear();
    m_showSubmit = false;
    Q_EMIT submitChanged();
    setNotice(u"✅ 材料已保存。解析服务暂时不可用，请用下方「用这份原文录入保单」手动录入。"_qs);
    // m_submitting stays true until the list has been read again, which keeps the button closed
    // for that time as well.
    co_await load();
    if (!self)
        co_return;
    m_submitting = false;
    Q_EMIT submitChanged();
}

// Takes the material by value because the caller has already cleared the delete target. On failure
// the list is not read again.
QCoro::Task<> InsuranceMaterialsViewModel::remove(InsuranceMaterial material)
{
    AppState *state = appState();
    if (!state)
        co_return;
    QPointer<InsuranceMaterialsViewModel> self(this);
    const std::optional<QString> failure = co_await failureOf(deleteInsuranceMaterial(state->api(), material.id));
    if (!self)
        co_return;
    if (failure) {
        setErrorText(u"删除失败："_qs + *failure);
        co_return;
    }
    co_await load();
}

void InsuranceMaterialsViewModel::copyId(const QString &materialId)
{
    if (AppState *state = appState())
        state->clipboard().setText(materialId);
    m_copiedId = materialId;
    refreshRows();
}

void InsuranceMaterialsViewModel::enterManually(const QString &materialId)
{
    const InsuranceMaterial *material = find(materialId);
    if (material && m_root)
        m_root->enterManually(InsuranceDraftParser::parse(material->rawText));
}

void InsuranceMaterialsViewModel::viewPolicy(const QString &materialId)
{
    const InsuranceMaterial *material = find(materialId);
    if (material && material->policyId && m_root)
        m_root->openPolicy(*material->policyId);
}

// A policy or link opening ends here even when there is no root or app state to carry it out; the
// notice is kept for materials with neither.
void InsuranceMaterialsViewModel::openMaterial(const QString &materialId)
{
    const InsuranceMaterial *material = find(materialId);
    if (!material)
        return;
    const InsuranceMaterialOpening opening = InsuranceMaterialOpening::of(*material);
    switch (opening.kind) {
    case InsuranceMaterialOpening::Kind::policy:
        if (m_root)
            m_root->openPolicy(opening.policyId);
        return;
    case InsuranceMaterialOpening::Kind::link:
        if (AppState *state = appState())
            state->urlOpener().open(opening.link);
        return;
    case InsuranceMaterialOpening::Kind::notice:
        break;
    }
    setNotice(u"这份材料还没关联保单"_qs);
}

// Stores a copy, so the open question survives a reload that replaces the list.
void InsuranceMaterialsViewModel::askToDelete(const QString &materialId)
{
    const InsuranceMaterial *material = find(materialId);
    if (!material)
        return;
    m_deleteTarget = *material;
    Q_EMIT deleteTargetChanged();
}

void InsuranceMaterialsViewModel::confirmDelete()
{
    if (!m_deleteTarget)
        return;
    // Copied out and cleared before the request starts, so a second confirmation finds no target
    // and sends no second deletion.
    InsuranceMaterial target = *m_deleteTarget;
    m_deleteTarget.reset();
    Q_EMIT deleteTargetChanged();
    remove(std::move(target));
}

void InsuranceMaterialsViewModel::dismissDelete()
{
    if (!m_deleteTarget)
        return;
    m_deleteTarget.reset();
    Q_EMIT deleteTargetChanged();
}

} // namespace lumora
