#pragma once

#include "FinanceOption.h"
#include "State/AppState.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace lumora {

namespace FinanceFieldKinds {
Q_NAMESPACE
QML_NAMED_ELEMENT(FinanceFieldKind)

// The control of a row of the edit form, and how its text is handed back.
enum FinanceFieldKind { Text, Number, Date, Select, Textarea, Color, Emoji };
Q_ENUM_NS(FinanceFieldKind)
} // namespace FinanceFieldKinds

using FinanceFieldKinds::FinanceFieldKind;

// One row of the edit form as the calling screen describes it. Number rows hold their number as text
// (FinanceNumberText::formText of a stored one), date rows a day key, select rows an option id, colour
// rows a hex text, emoji rows the symbol.
struct FinanceField {
    Q_GADGET
    QML_VALUE_TYPE(financeField)
    Q_PROPERTY(QString key MEMBER key CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(lumora::FinanceFieldKinds::FinanceFieldKind kind MEMBER kind CONSTANT)
    Q_PROPERTY(QString value MEMBER value CONSTANT)
    Q_PROPERTY(QList<lumora::FinanceOption> options MEMBER options CONSTANT)
    Q_PROPERTY(QStringList palette MEMBER palette CONSTANT)
    Q_PROPERTY(QString placeholder MEMBER placeholder CONSTANT)

public:
    QString key;
    QString label;
    FinanceFieldKind kind = FinanceFieldKind::Text;
    QString value{};
    QList<FinanceOption> options{};
    QStringList palette{};
    QString placeholder{};

    bool operator==(const FinanceField &) const = default;
};

// The one generic form of the ledger: it edits a text per key and, on save, hands back a map of each
// key to a double (number rows) or the trimmed text (every other row). It checks only that number rows
// hold numbers; the caller builds its request from the map and reports its own problems.
//
// The draft is made once, from the fields in order, so a later field with the same key wins. A date
// row without a readable day shows today without writing it.
class FinanceEditFormModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(lumora::AppState *appState READ appState WRITE setAppState NOTIFY appStateChanged)
    Q_PROPERTY(QList<lumora::FinanceField> fields READ fields WRITE setFields NOTIFY fieldsChanged)
    Q_PROPERTY(QVariantMap draft READ draft NOTIFY draftChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged)
    Q_PROPERTY(QString errorKey READ errorKey NOTIFY errorMessageChanged)

public:
    explicit FinanceEditFormModel(QObject *parent = nullptr);

    // The state whose clock says which day is today.
    AppState *appState() const { return m_appState; }
    void setAppState(AppState *state);
    const QList<FinanceField> &fields() const { return m_fields; }
    // Builds the draft afresh from the fields.
    void setFields(QList<FinanceField> fields);
    QVariantMap draft() const;
    QString errorMessage() const { return m_errorMessage; }
    // The key of the row the message names; empty without a message.
    QString errorKey() const { return m_errorKey; }

    Q_INVOKABLE QString value(const QString &key) const { return m_draft.value(key); }
    Q_INVOKABLE void setValue(const QString &key, const QString &text);
    // The day a date row shows for its text: the day it starts with, else today.
    Q_INVOKABLE QDate day(const QString &text) const;
    Q_INVOKABLE void setDay(const QString &key, QDate day);

    // Hands the result to saved() and tells whether it did; on the first number row that is not a number
    // it sets the message instead, keeps the draft and signals refused(), also when the message stays
    // the same.
    Q_INVOKABLE bool save();

Q_SIGNALS:
    void appStateChanged();
    void fieldsChanged();
    void draftChanged();
    void errorMessageChanged();
    void saved(const QVariantMap &result);
    void refused();

private:
    void setError(const QString &message, const QString &key);

    QPointer<AppState> m_appState;
    QList<FinanceField> m_fields;
    QMap<QString, QString> m_draft;
    QString m_errorMessage;
    QString m_errorKey;
};

} // namespace lumora
