/*
 * Gives QML the state of the materials section as properties that share a few change signals.
 * Setters and coroutines change the private fields and then emit the signal of the affected group,
 * on which bindings read the getters again. Row and tile content reaches the views through four
 * list models that live as long as this object, while titles and flags are computed on reading.
 * The root must be set before load(), submit() or remove() can do anything, because the app state
 * and its API come from it.
 */
#pragma once

#include "Components/KeyedListModel.h"
#include "Components/LoadGate.h"
#include "InsuranceMaterialContent.h"
#include "InsuranceMaterialThumb.h"
#include "InsuranceRootViewModel.h"
#include "api/CreateOnce.h"
#include "insurance/InsuranceMaterial.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace lumora {

// The materials section: the pasted policy texts and file records kept on the server, read afresh
// each time the section shows and after each change, grouped by their exact parse state, with the
// submit card, the delete confirmation and the thumbnails. Only the newest load's answer is applied.
// The groups' rows (role "row") and the tiles (roles "tile", "thumb") are keyed by material id; a tile's
// picture is fetched again only when its address changed. Hand-offs go to the tab.
class InsuranceMaterialsViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(lumora::InsuranceRootViewModel *root READ root WRITE setRoot NOTIFY rootChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY loadingChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged)
    Q_PROPERTY(QString notice READ notice NOTIFY noticeChanged)
    Q_PROPERTY(bool showSubmit READ showSubmit WRITE setShowSubmit NOTIFY submitChanged)
    Q_PROPERTY(QString guideToggleTitle READ guideToggleTitle NOTIFY submitChanged)
    Q_PROPERTY(QString materialType READ materialType WRITE setMaterialType NOTIFY submitChanged)
    Q_PROPERTY(QString filename READ filename WRITE setFilename NOTIFY submitChanged)
    Q_PROPERTY(QString rawText READ rawText WRITE setRawText NOTIFY submitChanged)
    Q_PROPERTY(bool submitting READ submitting NOTIFY submitChanged)
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY submitChanged)
    Q_PROPERTY(QString submitTitle READ submitTitle NOTIFY submitChanged)
    Q_PROPERTY(QVariantList typeOptions READ typeOptionList CONSTANT)
    Q_PROPERTY(bool showsLoadingCard READ showsLoadingCard NOTIFY materialsChanged)
    Q_PROPERTY(bool showsEmptyCard READ showsEmptyCard NOTIFY materialsChanged)
    Q_PROPERTY(bool hasMaterials READ hasMaterials NOTIFY materialsChanged)
    Q_PROPERTY(bool hasPending READ hasPending NOTIFY materialsChanged)
    Q_PROPERTY(bool hasFailed READ hasFailed NOTIFY materialsChanged)
    Q_PROPERTY(bool hasParsed READ hasParsed NOTIFY materialsChanged)
    Q_PROPERTY(QString thumbnailTitle READ thumbnailTitle NOTIFY materialsChanged)
    Q_PROPERTY(QString pendingTitle READ pendingTitle NOTIFY materialsChanged)
    Q_PROPERTY(QString failedTitle READ failedTitle NOTIFY materialsChanged)
    Q_PROPERTY(QString parsedTitle READ parsedTitle NOTIFY materialsChanged)
    Q_PROPERTY(lumora::KeyedListModel *tiles READ tiles CONSTANT)
    Q_PROPERTY(lumora::KeyedListModel *pendingRows READ pendingRows CONSTANT)
    Q_PROPERTY(lumora::KeyedListModel *failedRows READ failedRows CONSTANT)
    Q_PROPERTY(lumora::KeyedListModel *parsedRows READ parsedRows CONSTANT)
    Q_PROPERTY(bool asksToDelete READ asksToDelete NOTIFY deleteTargetChanged)
    Q_PROPERTY(bool picturesLoading READ picturesLoading NOTIFY picturesLoadingChanged)
    Q_PROPERTY(QString deleteMessage READ deleteMessage NOTIFY deleteTargetChanged)

public:
    // The pictures are decoded at about the tile's size.
    static constexpr QSize tilePixels{360, 270};

    explicit InsuranceMaterialsViewModel(QObject *parent = nullptr);

    InsuranceRootViewModel *root() const { return m_root; }
    // Accepts null, which turns the server actions and the hand-offs into no-ops.
    void setRoot(InsuranceRootViewModel *root);

    // The reference stays the same, but its contents are replaced by each load that succeeds; copy
    // what must last longer.
    const QList<InsuranceMaterial> &materials() const { return m_materials; }
    // Returns copies in list order; the comparison is case-sensitive, and an unknown status gives
    // an empty list.
    QList<InsuranceMaterial> group(const QString &parseStatus) const;
    bool isLoading() const { return m_gate.isLoading(); }
    QString errorText() const { return m_errorText.value_or(QString()); }
    QString notice() const { return m_notice.value_or(QString()); }
    bool showSubmit() const { return m_showSubmit; }
    void setShowSubmit(bool show);
    // Depends on m_showSubmit alone, so it shares submitChanged with the card it opens and closes.
    QString guideToggleTitle() const { return m_showSubmit ? u"收起"_qs : u"➕ 粘贴保单文字"_qs; }
    QString materialType() const { return m_materialType; }
    void setMaterialType(const QString &type);
    QString filename() const { return m_filename; }
    void setFilename(const QString &filename);
    QString rawText() const { return m_rawText; }
    void setRawText(const QString &text);
    bool submitting() const { return m_submitting; }
    // False while a submission runs and while the file name does not count as given; the raw text
    // plays no part.
    bool canSubmit() const;
    QString submitTitle() const { return m_submitting ? u"提交中…"_qs : u"提交材料"_qs; }
    QVariantList typeOptionList() const;
    // Needs an empty list as well as a running load: a refresh over three materials keeps them on
    // screen and shows neither this card nor the empty one.
    bool showsLoadingCard() const { return isLoading() && m_materials.isEmpty(); }
    // Also true before the first load has started, since the list is empty and nothing is loading
    // yet.
    bool showsEmptyCard() const { return !isLoading() && m_materials.isEmpty(); }
    bool hasMaterials() const { return !m_materials.isEmpty(); }
    // Reads the row model and not m_materials, so it is current only after refreshRows() has
    // filled the models.
    bool hasPending() const { return m_pendingRows.rowCount() > 0; }
    bool hasFailed() const { return m_failedRows.rowCount() > 0; }
    bool hasParsed() const { return m_parsedRows.rowCount() > 0; }
    QString thumbnailTitle() const;
    QString pendingTitle() const;
    QString failedTitle() const;
    QString parsedTitle() const;
    // Points to a member of this object, so the pointer never changes and the property can be
    // CONSTANT; callers must not delete it.
    KeyedListModel *tiles() { return &m_tiles; }
    KeyedListModel *pendingRows() { return &m_pendingRows; }
    KeyedListModel *failedRows() { return &m_failedRows; }
    KeyedListModel *parsedRows() { return &m_parsedRows; }
    const std::optional<QString> &copiedId() const { return m_copiedId; }
    bool asksToDelete() const { return m_deleteTarget.has_value(); }
    QString deleteMessage() const;
    // Null for an id without a thumbnail. The object belongs to this view model and is deleted
    // once its material leaves the list.
    InsuranceMaterialThumb *thumb(const QString &materialId) const { return m_thumbs.value(materialId); }

    // The section came on screen.
    Q_INVOKABLE void reload();
    // May be called again while a load is running; the earlier one then gives up its result when
    // it resumes.
    QCoro::Task<> load();
    // Returns at once when a submission is already running, when there is no app state, or when
    // the name is only white space.
    QCoro::Task<> submit();
    // Sends the deletion without asking; the question is handled by askToDelete() and
    // confirmDelete().
    QCoro::Task<> remove(InsuranceMaterial material);

    Q_INVOKABLE void toggleSubmit() { setShowSubmit(!m_showSubmit); }
    Q_INVOKABLE void submitTapped();
    Q_INVOKABLE void copyId(const QString &materialId);
    // "用这份原文录入保单": the full text parsed into a draft for the tab's add section.
    Q_INVOKABLE void enterManually(const QString &materialId);
    Q_INVOKABLE void viewPolicy(const QString &materialId);
    // A tile's tap.
    Q_INVOKABLE void openMaterial(const QString &materialId);
    Q_INVOKABLE void askToDelete(const QString &materialId);
    // The dialog's "删除": the target is taken and the dialog's state cleared, then the deletion runs.
    Q_INVOKABLE void confirmDelete();
    Q_INVOKABLE void dismissDelete();

    // Picture loads of this section are still under way.
    bool picturesLoading() const { return m_imageLoads > 0; }

Q_SIGNALS:
    void rootChanged();
    void loadingChanged();
    void errorTextChanged();
    void noticeChanged();
    // Covers the whole submit card: its visibility, fields, button state and titles.
    void submitChanged();
    // Sent for list changes and also when a load starts or ends, because the loading and empty
    // cards depend on both.
    void materialsChanged();
    void deleteTargetChanged();
    // Sent when the first of the overlapping picture loads starts and when the last one ends, not
    // for those between.
    void picturesLoadingChanged();

private:
    const InsuranceMaterial *find(const QString &materialId) const;
    AppState *appState() const;
    void setErrorText(std::optional<QString> text);
    void setNotice(QString text);
    // The one place that replaces m_materials, which keeps thumbnails and rows in step with it.
    void setMaterials(QList<InsuranceMaterial> materials);
    void refreshRows();
    void followThumbs();
    QCoro::Task<> loadThumb(QPointer<InsuranceMaterialThumb> thumb, QString address);

    // Not owned; the QPointer turns null if the root is destroyed first, and the callers check for
    // that.
    QPointer<InsuranceRootViewModel> m_root;
    QList<InsuranceMaterial> m_materials;
    // Hands out a ticket per load and tells whether it is still the newest, so answers arriving
    // out of order cannot overwrite newer ones.
    LoadGate m_gate;
    std::optional<QString> m_errorText;
    std::optional<QString> m_notice;
    bool m_showSubmit = false;
    QString m_materialType = u"text"_qs;
    QString m_filename;
    QString m_rawText;
    bool m_submitting = false;
    OpenCreates m_openCreates; // submissions whose answer did not come
    // A copy and not a pointer into m_materials; having a value is what makes the delete question
    // show.
    std::optional<InsuranceMaterial> m_deleteTarget;
    // Holds one id, so copying another material's id moves the mark to that one.
    std::optional<QString> m_copiedId;
    // Keyed by material id. The thumbnails are children of this object, so those still here at its
    // end are deleted with it.
    QHash<QString, InsuranceMaterialThumb *> m_thumbs;
    // Loads that have started and not yet come back; each start adds one and each return takes one
    // away.
    int m_imageLoads = 0;
    // The role order must match the order of the values in refreshRows(): tile content first,
    // thumbnail second.
    KeyedListModel m_tiles{{"tile", "thumb"}};
    KeyedListModel m_pendingRows{{"row"}};
    KeyedListModel m_failedRows{{"row"}};
    KeyedListModel m_parsedRows{{"row"}};
};

} // namespace lumora
