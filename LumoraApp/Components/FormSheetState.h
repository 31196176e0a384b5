#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// What every form sheet shows around its one request: the action button's text (its busy form while
// the request and the presenter's callback run), the last error and when to close. An error stays
// through the next attempt until that attempt fails with its own text or the sheet closes; "取消" is
// never held back. The sheet's view-model owns one and drives it:
//
//     FormSheetState m_form{u"保存"_qs, u"保存中…"_qs};
//     m_form.begin();  ...co_await the request, then the presenter's callback...  m_form.finish();
//     LMSheet { trailingText: vm.form.actionText; trailingEnabled: !vm.form.busy }
//     Connections { target: vm.form; function onCloseRequested() { sheet.close() } }
class FormSheetState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("sheet view-models own their form state")
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QString actionText READ actionText NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)

public:
    FormSheetState(QString idleText, QString busyText, QObject *parent = nullptr);

    bool busy() const { return m_busy; }
    QString actionText() const { return m_busy ? m_busyText : m_idleText; }
    QString errorText() const { return m_errorText; }

    // A fresh showing: no error, not busy.
    void reset();
    // The request starts; the error of the last attempt stays.
    void begin();
    // A refusal before or from the request; the sheet stays open with what was typed.
    void fail(const QString &text);
    // The request and the presenter's callback are done: the sheet closes.
    void finish();

Q_SIGNALS:
    void changed();
    void closeRequested();

private:
    QString m_idleText;
    QString m_busyText;
    QString m_errorText;
    bool m_busy = false;
};

} // namespace lumora
