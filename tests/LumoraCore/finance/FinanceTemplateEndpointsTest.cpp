#include "finance/FinanceTemplateEndpoints.h"

#include "LumoraCore/api/StandInServer.h"
#include "support/AwaitTask.h"

#include <QJsonArray>

#include <gtest/gtest.h>

using namespace lumora;
using lumora::testing::awaitAPIError;
using lumora::testing::awaitTask;

namespace {

class FinanceTemplateEndpoints : public lumora::testing::StandInServerTest {
protected:
    // Fetches the list anew on each call, so it shows the server's state and not a local copy. A
    // wrong count is reported but doesn't stop the test; with an empty list value(0) gives a
    // default template instead of reading out of bounds.
    FinanceTemplate onlyTemplate()
    {
        const QList<FinanceTemplate> all = awaitTask(financeTemplates(api));
        EXPECT_EQ(all.size(), 1);
        return all.value(0);
    }
};

TEST_F(FinanceTemplateEndpoints, ATemplateIsCreatedChangedBookedAndDeleted)
{
    EXPECT_TRUE(awaitTask(createFinanceTemplate(api, {.name = u"早餐"_qs, .type = u"expense"_qs, .amount = 12})));
    // Fields that were not given are left out of the body instead of being sent as null or empty.
    EXPECT_EQ(lastBody(), (QJsonObject{{u"name"_qs, u"早餐"_qs}, {u"type"_qs, u"expense"_qs}, {u"amount"_qs, 12}}));
    FinanceTemplate breakfast = onlyTemplate();
    EXPECT_FALSE(breakfast.id.isEmpty());
    EXPECT_EQ(breakfast.amount, 12);
    EXPECT_EQ(breakfast.useCount, 0);

    // The update carries just the changed keys. The account set here is needed further down, where
    // the booking has to land on it.
    EXPECT_TRUE(awaitTask(updateFinanceTemplate(
        api, breakfast.id,
        {{u"icon"_qs, u"🥐"_qs}, {u"categoryId"_qs, u"c_FOOD"_qs}, {u"accountId"_qs, u"a_CASH"_qs}})));
    EXPECT_EQ(lastRequest().path, u"/api/finance/templates/" + breakfast.id);
    breakfast = onlyTemplate();
    EXPECT_EQ(breakfast.icon, u"🥐"_qs);

    // The body holds only the date, so the account and the amount of the booking have to come from
    // the template.
    EXPECT_TRUE(awaitTask(useFinanceTemplate(api, breakfast.id, {.date = u"2026-12-20"_qs})));
    EXPECT_EQ(lastRequest().path, u"/api/finance/templates/" + breakfast.id + u"/use");
    EXPECT_EQ(lastBody(), (QJsonObject{{u"date"_qs, u"2026-12-20"_qs}}));
    breakfast = onlyTemplate();
    EXPECT_EQ(breakfast.useCount, 1);
    EXPECT_TRUE(breakfast.lastUsed.has_value());

    // The booking is a transaction of the synced document, on the template's account.
    const QJsonArray booked = QJsonDocument::fromJson(server.document()).object().value(u"transactions").toArray();
    // This has to stop the test on failure, because the next lines index the first element.
    ASSERT_EQ(booked.size(), 1);
    EXPECT_EQ(booked.at(0).toObject().value(u"date"), u"2026-12-20"_qs);
    // a_CASH was never part of the booking request; it comes from the update above, as the amount
    // 12 comes from the creation.
    EXPECT_EQ(booked.at(0).toObject().value(u"accountId"), u"a_CASH"_qs);
    EXPECT_EQ(booked.at(0).toObject().value(u"amount"), 12);

    EXPECT_TRUE(awaitTask(deleteFinanceTemplate(api, breakfast.id)));
    EXPECT_TRUE(awaitTask(financeTemplates(api)).isEmpty());
}

TEST_F(FinanceTemplateEndpoints, ABookingWithNothingGivenSendsAnEmptyObject)
{
    awaitTask(createFinanceTemplate(api, {.name = u"工资"_qs, .type = u"income"_qs, .amount = 15000}));
    const QString id = onlyTemplate().id;
    EXPECT_TRUE(awaitTask(useFinanceTemplate(api, id)));
    // The raw bytes are compared, because the body must be an empty JSON object and not an empty
    // body.
    EXPECT_EQ(lastRequest().body, "{}");
    EXPECT_TRUE(
        awaitTask(useFinanceTemplate(api, id, {.date = u"2026-12-01"_qs, .accountId = u"a_BANK"_qs, .amount = 0})));
    // An amount of 0 is sent, so zero counts as given and is kept apart from an amount left out.
    EXPECT_EQ(lastBody(),
              (QJsonObject{{u"date"_qs, u"2026-12-01"_qs}, {u"accountId"_qs, u"a_BANK"_qs}, {u"amount"_qs, 0}}));
}

// An id stays one segment of the path, whatever it holds, so it can never name another resource.
TEST_F(FinanceTemplateEndpoints, AnUnknownIdSurfacesAsTheServersNotFound)
{
    // The slashes are sent as %2F, so the server sees one id, a/../b, and names it in its answer.
    // Unescaped, the dots could lead the path out of the templates.
    const APIError error = awaitAPIError(deleteFinanceTemplate(api, u"a/../b"_qs));
    EXPECT_EQ(lastRequest().method, "DELETE");
    EXPECT_EQ(error.status(), 404);
    EXPECT_EQ(error.errorDescription(), u"/api/finance/templates/a%2F..%2Fb 请求失败：404 找不到模板：a/../b");
}

// A list answer and the two fields that depend on the spelling of its keys.
struct TemplateListCase {
    const char *answer;
    qint64 useCount;
    std::optional<QString> categoryId;
};

class FinanceTemplateListAnswer : public lumora::testing::StandInServerTest,
                                  public ::testing::WithParamInterface<TemplateListCase> {};

// The template server writes camelCase; the list is read exactly as written, so snake_case keys are
// simply unknown keys and leave their fields at the defaults.
TEST_P(FinanceTemplateListAnswer, IsReadWithTheServersKeysAsWritten)
{
    // The prepared answer has status 200, so despite the call's name the request succeeds and just
    // its content is replaced.
    server.failNext(1, 200, GetParam().answer, u"/api/finance/templates"_qs);
    const QList<FinanceTemplate> all = awaitTask(financeTemplates(api));
    ASSERT_EQ(all.size(), 1);
    EXPECT_EQ(all.first().id, u"t_1");
    EXPECT_EQ(all.first().amount, 12);
    EXPECT_EQ(all.first().useCount, GetParam().useCount);
    EXPECT_EQ(all.first().categoryId, GetParam().categoryId);
}

// Both rows carry the same values. With useCount the 3 arrives; with use_count the field stays at
// 0 and the category stays absent.
INSTANTIATE_TEST_SUITE_P(
    Finance, FinanceTemplateListAnswer,
    ::testing::Values(
        TemplateListCase{R"([{"id": "t_1", "name": "早餐", "amount": 12, "useCount": 3, "categoryId": "c_FOOD"}])", 3,
                         u"c_FOOD"_qs},
        TemplateListCase{R"([{"id": "t_1", "name": "早餐", "amount": 12, "use_count": 3, "category_id": "c_FOOD"}])", 0,
                         std::nullopt}));

} // namespace
