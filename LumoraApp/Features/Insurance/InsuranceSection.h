#pragma once

#include "insurance/InsuranceRecords.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <variant>

namespace lumora {

// The seven sections of the insurance tab, in the order of the section bar. The raw value is the
// case name.
enum class InsuranceSection { overview, policies, renewal, materials, report, members, add };

QList<InsuranceSection> insuranceSections();
QString rawValue(InsuranceSection section);
// Only the seven raw values, case counting.
std::optional<InsuranceSection> insuranceSection(const QString &rawValue);
QString title(InsuranceSection section);
QString symbol(InsuranceSection section);

// One button of the section bar as the screen shows it.
struct InsuranceSectionChoice {
    Q_GADGET
    QML_VALUE_TYPE(insuranceSectionChoice)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString symbol MEMBER symbol CONSTANT)

public:
    QString id;
    QString title;
    QString symbol;

    bool operator==(const InsuranceSectionChoice &) const = default;
};

InsuranceSectionChoice insuranceSectionChoice(InsuranceSection section);

// A policy detail pushed on the tab's navigation path.
struct InsurancePolicyRoute {
    QString id;

    bool operator==(const InsurancePolicyRoute &) const = default;
};

// The editor sheet: the member editor (no member: a new one) or the policy form (no policy: a new one).
struct InsuranceSheet {
    struct MemberEditor {
        std::optional<InsuranceMember> member;
        bool operator==(const MemberEditor &) const = default;
    };
    struct PolicyEditor {
        std::optional<InsurancePolicy> policy;
        bool operator==(const PolicyEditor &) const = default;
    };

    std::variant<MemberEditor, PolicyEditor> kind;

    bool operator==(const InsuranceSheet &) const = default;

    // "member-" or "policy-" and the record's id, or "new".
    QString id() const;
    QString title() const;
};

// The tab's alert: asking before a deletion, or a message (a failure's text).
struct InsuranceAlert {
    struct DeletePolicy {
        InsurancePolicy policy;
        bool operator==(const DeletePolicy &) const = default;
    };
    struct DeleteMember {
        InsuranceMember member;
        bool operator==(const DeleteMember &) const = default;
    };
    struct Message {
        QString text;
        bool operator==(const Message &) const = default;
    };

    std::variant<DeletePolicy, DeleteMember, Message> kind;

    bool operator==(const InsuranceAlert &) const = default;

    // "dp-", "dm-" or "msg-" and the policy's id, the member's id or the text.
    QString id() const;
    bool asksToDelete() const { return !std::holds_alternative<Message>(kind); }
};

} // namespace lumora
