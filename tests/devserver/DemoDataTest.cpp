/*
 * Builds the demo document for a given moment and checks that it holds together: filled lists, ids
 * that do not repeat, references that resolve, and transactions and budgets that belong to the
 * current month. The moment is a parameter given in UTC and turned into Shanghai time first, so
 * the month is the one on a Shanghai calendar.
 */
#include "DemoData.h"

#include <QJsonArray>
#include <QSet>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace lumora::devserver;

namespace {

// Duplicates collapse in the set, which is what lets the caller find repeated ids by comparing its
// size with the length of the list.
QSet<QString> ids(const QJsonObject &document, const QString &list)
{
    QSet<QString> result;
    for (const QJsonValue &record : document.value(list).toArray())
        result.insert(record[u"id"_qs].toString());
    return result;
}

class DemoDataTest : public ::testing::TestWithParam<const char *> {};

TEST_P(DemoDataTest, EveryReferenceLeadsToARecordAndNoEntryLiesAhead)
{
    // 2026-02-28T16:30:00Z becomes 00:30 on 2026-03-01, so budgets must be for month 3 and the
    // only day left for a transaction is 1 March.
    const QDateTime now =
        QDateTime::fromString(QString::fromLatin1(GetParam()), Qt::ISODate).toTimeZone(QTimeZone("Asia/Shanghai"));
    const QJsonObject document = demoDocument(now);
    for (const char *list : {"areas", "projects", "tasks", "categories", "accounts", "transactions", "budgets"}) {
        const QJsonArray records = document.value(QString::fromLatin1(list)).toArray();
        EXPECT_FALSE(records.isEmpty()) << list;
        EXPECT_EQ(ids(document, QString::fromLatin1(list)).size(), records.size()) << list << ": ids repeat";
    }
    const auto expectKnown = [&](const QString &list, const QString &key, const QString &target) {
        const QSet<QString> known = ids(document, target);
        for (const QJsonValue &record : document.value(list).toArray()) {
            // A record may leave the reference out; only one that is present has to resolve.
            if (record.toObject().contains(key)) {
                EXPECT_TRUE(known.contains(record[key].toString())) << list.toStdString() << " " << key.toStdString();
            }
        }
    };
    expectKnown(u"projects"_qs, u"areaId"_qs, u"areas"_qs);
    expectKnown(u"tasks"_qs, u"projectId"_qs, u"projects"_qs);
    expectKnown(u"transactions"_qs, u"categoryId"_qs, u"categories"_qs);
    expectKnown(u"transactions"_qs, u"accountId"_qs, u"accounts"_qs);
    expectKnown(u"budgets"_qs, u"categoryId"_qs, u"categories"_qs);

    const QString today = now.date().toString(Qt::ISODate);
    for (const QJsonValue &entry : document.value(u"transactions"_qs).toArray()) {
        const QString day = entry[u"date"_qs].toString();
        // ISO dates sort as text in calendar order, and their first seven characters are the year
        // and month, such as "2026-03".
        EXPECT_LE(day, today);
        EXPECT_EQ(day.left(7), today.left(7));
    }
    for (const QJsonValue &budget : document.value(u"budgets"_qs).toArray()) {
        EXPECT_EQ(budget[u"year"_qs].toInt(), now.date().year());
        EXPECT_EQ(budget[u"month"_qs].toInt(), now.date().month());
    }
}

// Mid-month, and the first day of a month in Shanghai while it is still the month before in UTC.
INSTANTIATE_TEST_SUITE_P(Moments, DemoDataTest, ::testing::Values("2026-06-15T04:00:00Z", "2026-02-28T16:30:00Z"));

} // namespace
