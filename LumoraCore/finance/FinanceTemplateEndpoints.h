#pragma once

#include "api/APIClient.h"
#include "finance/FinanceRecords.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace lumora {

// A new ledger template; type is "expense" or "income", the amount in yuan.
struct FinanceTemplateCreate {
    QString name{};
    std::optional<QString> icon{};
    QString type{};
    double amount = 0;
    std::optional<QString> categoryId{};
    std::optional<QString> accountId{};
    std::optional<QString> note{};

    // "name", "type" and "amount" always; the others when present.
    QVariantMap body() const;
    // Whether the template holds what this create sends (what it leaves out is the server's to fill).
    bool makes(const FinanceTemplate &financeTemplate) const;
};

// What a booking of a template overrides; nothing given books the template as it stands.
struct FinanceTemplateUse {
    std::optional<QString> date{}; // day key
    std::optional<QString> accountId{};
    std::optional<double> amount{};

    // The given keys only; nothing given is an empty object.
    QVariantMap body() const;
};

// The ledger's templates under "/api/finance/templates", in the server's camelCase both ways (read with
// plain keys). The answers of writes are not read. Nothing is kept here; every failure reaches the
// caller as an APIError. The client must outlive every call.

QCoro::Task<QList<FinanceTemplate>> financeTemplates(APIClient &api);
QCoro::Task<bool> createFinanceTemplate(APIClient &api, FinanceTemplateCreate financeTemplate);
// The template screen patches the keys of the creation body.
QCoro::Task<bool> updateFinanceTemplate(APIClient &api, QString id, QVariantMap patch);
QCoro::Task<bool> deleteFinanceTemplate(APIClient &api, QString id);
// The server records a ledger entry from the template and counts the use; the caller pulls the
// synced document afterwards.
QCoro::Task<bool> useFinanceTemplate(APIClient &api, QString id, FinanceTemplateUse use = {});

} // namespace lumora
