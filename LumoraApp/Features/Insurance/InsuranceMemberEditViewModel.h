#pragma once

#include "insurance/InsuranceEndpoints.h"
#include "insurance/InsuranceOption.h"
#include "insurance/InsuranceRecords.h"

#include <QCoroTask>
#include <QDate>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace lumora {

class InsuranceRootViewModel;

// The relation options in the table's order, and the gender options ("" for 未指定).
QList<InsuranceOption> insuranceRelationOptions();
QList<InsuranceOption> insuranceGenderOptions();

// The member editor of the tab's sheet: a new member, or the one given, whose values are taken once.
// The tab owns it and keeps it until its save has ended, so a save that ends after the sheet closed
// still tells the tab. It never closes itself.
class InsuranceMemberEditViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the insurance tab makes its member editor")
    Q_PROPERTY(bool isEditing READ isEditing CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed)
    Q_PROPERTY(QString relation READ relation WRITE setRelation NOTIFY changed)
    // A QDate, or undefined for none.
    Q_PROPERTY(QVariant birthDate READ birthDateValue WRITE setBirthDateValue NOTIFY changed)
    Q_PROPERTY(QString gender READ gender WRITE setGender NOTIFY changed)
    Q_PROPERTY(QString notes READ notes WRITE setNotes NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(bool canSave READ canSave NOTIFY changed)
    Q_PROPERTY(QString saveTitle READ saveTitle NOTIFY changed)
    Q_PROPERTY(QVariantList relationOptions READ relationOptionList CONSTANT)
    Q_PROPERTY(QVariantList genderOptions READ genderOptionList CONSTANT)

public:
    InsuranceMemberEditViewModel(std::optional<InsuranceMember> member, InsuranceRootViewModel *root);

    bool isEditing() const { return m_member.has_value(); }
    QString title() const { return isEditing() ? u"编辑成员"_qs : u"添加家庭成员"_qs; }
    QString name() const { return m_name; }
    void setName(const QString &name);
    QString relation() const { return m_relation; }
    void setRelation(const QString &relation);
    const std::optional<QDate> &birthDate() const { return m_birthDate; }
    void setBirthDate(std::optional<QDate> day);
    QVariant birthDateValue() const { return m_birthDate ? QVariant(*m_birthDate) : QVariant(); }
    void setBirthDateValue(const QVariant &day);
    QString gender() const { return m_gender; }
    void setGender(const QString &gender);
    QString notes() const { return m_notes; }
    void setNotes(const QString &notes);
    bool saving() const { return m_saving; }
    QString errorText() const { return m_errorText.value_or(QString()); }
    // Not saving, a name that is more than blanks, and something to save: after a creation, a field
    // must change first, so a second tap adds no second member.
    bool canSave() const;
    QString saveTitle() const { return m_saving ? u"保存中…"_qs : u"保存"_qs; }
    QVariantList relationOptionList() const;
    QVariantList genderOptionList() const;

    // What save() sends: the update's patch (every field, none as null; an untouched birth date whose
    // stored text the field cannot show is left out, so the server keeps it) or the creation.
    QVariantMap updatePatch() const;
    QVariantMap createBody() const;

    // The button.
    Q_INVOKABLE void startSave();
    // Does nothing for a name of white space; else sends, then tells the tab or shows the failure.
    // Never throws.
    QCoro::Task<> save();
    // The sheet has closed: goes once no save is waiting.
    void release();

Q_SIGNALS:
    void changed();

private:
    void edited();
    InsuranceMemberCreate creation() const;
    std::optional<QString> birthDayKey() const;

    std::optional<InsuranceMember> m_member;
    InsuranceRootViewModel *m_root;
    QString m_name;
    QString m_relation;
    std::optional<QDate> m_birthDate;
    bool m_birthDateTouched = false;
    QString m_gender;
    QString m_notes;
    bool m_saving = false;
    OpenCreates m_openCreates;
    bool m_created = false; // since the last change of a field
    bool m_released = false;
    std::optional<QString> m_errorText;
};

} // namespace lumora
