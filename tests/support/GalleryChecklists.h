#pragma once

#include "Features/Checklists/ChecklistListsViewModel.h"
#include "Features/Checklists/ChecklistTemplateSheetViewModel.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace lumora::test {

// The "我的清单" screen's view-model in a chosen state for the gallery, without a server: demo lists
// (progress 0 %, 50 % and 120 %, a long name, a name holding markup, a template that is not shown) or
// nothing, with an optional error notice; and its sheets filled as a user would have them.
class GalleryChecklists : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(lumora::ChecklistListsViewModel *viewModel READ viewModel CONSTANT)
    Q_PROPERTY(lumora::ChecklistTemplateSheetViewModel *templateSheet READ templateSheet CONSTANT)
    Q_PROPERTY(bool demoData READ demoData WRITE setDemoData NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText WRITE setErrorText NOTIFY changed)

public:
    explicit GalleryChecklists(QObject *parent = nullptr);

    ChecklistListsViewModel *viewModel() { return &m_viewModel; }
    ChecklistTemplateSheetViewModel *templateSheet() { return &m_templateSheet; }
    bool demoData() const { return m_demoData; }
    void setDemoData(bool demo);
    QString errorText() const { return m_errorText; }
    void setErrorText(const QString &text);

    // The list sheet creating a trip with its start day set, or editing the first demo list after a
    // refusal; the template sheet with a name and a description.
    Q_INVOKABLE void showCreate();
    Q_INVOKABLE void showEditRefused();
    Q_INVOKABLE void showTemplate();

Q_SIGNALS:
    void changed();

private:
    ChecklistListsViewModel m_viewModel;
    ChecklistTemplateSheetViewModel m_templateSheet;
    bool m_demoData = false;
    QString m_errorText;
};

} // namespace lumora::test
