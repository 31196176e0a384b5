#pragma once

#include "support/TestApp.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace lumora::test {

// The app signed in to the stand-in server holding a small ledger: expense categories "交通" (order 1)
// and "餐饮" (order 2, stored first), income categories "工资" and "奖金", and the accounts 现金 (A,
// ¥100) and 银行卡 (B, ¥50).
class FinanceTabApp {
public:
    static inline const QByteArray serverDocument = R"({
      "version": "3", "areas": [], "projects": [], "tasks": [],
      "categories": [
        {"id": "food", "name": "餐饮", "type": "expense", "icon": "🍜", "color": "#F26949", "order": 2},
        {"id": "bus", "name": "交通", "type": "expense", "icon": "🚌", "order": 1},
        {"id": "pay", "name": "工资", "type": "income", "icon": "💰", "order": 0},
        {"id": "bonus", "name": "奖金", "type": "income", "order": 1}],
      "accounts": [{"id": "A", "name": "现金", "type": "cash", "balance": 100, "order": 0},
                   {"id": "B", "name": "银行卡", "type": "bank", "balance": 50, "order": 1}],
      "transactions": [], "budgets": []
    })";

    // Launches, signs in and pulls the document.
    FinanceTabApp();

    AppState &state() { return app.state(); }

    // A template made on the server; gives its id.
    QString createTemplate(const QVariantMap &body);
    double serverBalance(const QString &accountId);
    // The server's document as JSON.
    QJsonObject serverDocumentNow() const;
    // "METHOD /path" of every request since the last clear, in arrival order.
    QStringList requestLines() const;
    // The bodies of the requests with that method and path.
    QList<QJsonObject> bodies(const QByteArray &method, const QString &path) const;

    TestApp app;
};

} // namespace lumora::test
