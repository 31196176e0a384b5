#pragma once

#include "Features/Checklists/ChecklistListsViewModel.h"
#include "Features/Checklists/ChecklistPhotoViewerViewModel.h"
#include "Features/Checklists/ChecklistTemplateSheetViewModel.h"
#include "Features/Checklists/ChecklistUseTemplateViewModel.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace lumora::test {

// The "我的清单" screen's view-model in a chosen state for the gallery, without a server: demo lists
// (progress 0 %, 50 % and 120 %, a long name, a name holding markup, a template that is not shown) or
// nothing, with an optional error notice or failed load; and its sheets filled as a user would have
// them.
class GalleryChecklists : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(lumora::ChecklistListsViewModel *viewModel READ viewModel CONSTANT)
    Q_PROPERTY(lumora::ChecklistTemplateSheetViewModel *templateSheet READ templateSheet CONSTANT)
    Q_PROPERTY(lumora::ChecklistUseTemplateViewModel *useSheet READ useSheet CONSTANT)
    Q_PROPERTY(lumora::ChecklistPhotoViewerViewModel *photoViewer READ photoViewer CONSTANT)
    // A picture as an entry's photo holds it.
    Q_PROPERTY(QString demoPhoto READ demoPhoto CONSTANT)
    Q_PROPERTY(bool demoData READ demoData WRITE setDemoData NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText WRITE setErrorText NOTIFY changed)
    // A load that failed with this text; the lists shown stay.
    Q_PROPERTY(QString loadFailure READ loadFailure WRITE setLoadFailure NOTIFY changed)

public:
    explicit GalleryChecklists(QObject *parent = nullptr);

    ChecklistListsViewModel *viewModel() { return &m_viewModel; }
    ChecklistTemplateSheetViewModel *templateSheet() { return &m_templateSheet; }
    ChecklistUseTemplateViewModel *useSheet() { return &m_useSheet; }
    ChecklistPhotoViewerViewModel *photoViewer() { return &m_photoViewer; }
    QString demoPhoto() const;
    bool demoData() const { return m_demoData; }
    void setDemoData(bool demo);
    QString errorText() const { return m_errorText; }
    void setErrorText(const QString &text);
    QString loadFailure() const { return m_viewModel.loadFailure(); }
    void setLoadFailure(const QString &text);

    // The list sheet creating a trip with its start day set, or editing the first demo list after a
    // refusal; the template sheet with a name and a description.
    Q_INVOKABLE void showCreate();
    Q_INVOKABLE void showEditRefused();
    Q_INVOKABLE void showTemplate();
    // The use-template sheet for the camping template, with a destination and both days switched on.
    Q_INVOKABLE void showUse();
    // The photo viewer for an entry with a quantity and notes, its photo a picture or a text that is none.
    Q_INVOKABLE void showPhoto(bool picture);

Q_SIGNALS:
    void changed();

private:
    ChecklistListsViewModel m_viewModel;
    ChecklistTemplateSheetViewModel m_templateSheet;
    ChecklistUseTemplateViewModel m_useSheet;
    ChecklistPhotoViewerViewModel m_photoViewer;
    bool m_demoData = false;
    QString m_errorText;
};

} // namespace lumora::test
