/*
 * Exercises the routes that create, change, delete and list single records. Each test starts from
 * a small document put straight into a server running in a thread, sends requests through a real
 * HTTP client, and checks the answer as well as the document the server then holds. Looking at
 * both shows that an answer matches what was really stored.
 */
#include "DevServerThread.h"
#include "JsonHelpers.h"
#include "TestClient.h"

#include <QJsonArray>

#include <gtest/gtest.h>

using namespace lumora::devserver;
using namespace lumora::test;

namespace {

class SyncedEditRoutesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.setDocument(R"({"tasks":[{"id":"t_1","title":"旧","notes":"n"}],
                               "transactions":[{"id":"tx_1","amount":1}]})");
    }

    // A list the document doesn't have comes back as an empty array, so a size check alone can't
    // tell it from one that is there but empty.
    QJsonArray list(const QString &name) const { return jsonObject(server.document()).value(name).toArray(); }

    // The client below takes its address from the server, so the server has to be declared first.
    DevServerThread server{u"secret"_qs};
    TestClient client{server.baseUrl(), "secret"};
};

TEST_F(SyncedEditRoutesTest, CreateAnswersTheStoredRecordAndNumbersAnEmptyId)
{
    const Answer created = client.post(u"/api/tasks"_qs, R"({"id":"","title":"买菜","importance":null})");
    EXPECT_EQ(created.status, 201);
    const QJsonObject record = jsonObject(created.body);
    EXPECT_TRUE(record.value(u"id"_qs).toString().startsWith(u"t_")) << created.body.toStdString();
    // A null in a new record means the field is left out, not stored as null.
    EXPECT_FALSE(record.contains(u"importance"_qs));
    // The new task goes to the end of its list, unlike a transaction below.
    EXPECT_EQ(list(u"tasks"_qs).last().toObject(), record);

    // Entries are kept newest first.
    client.post(u"/api/finance/transactions"_qs, R"({"id":"","amount":5})");
    EXPECT_EQ(list(u"transactions"_qs).first().toObject().value(u"amount"_qs).toDouble(), 5);
}

TEST_F(SyncedEditRoutesTest, TakenIdIsRefusedAsAlreadyExisting)
{
    EXPECT_EQ(client.post(u"/api/areas"_qs, R"({"id":"a_1","name":"工作"})").status, 201);
    const Answer again = client.post(u"/api/areas"_qs, R"({"id":"a_1","name":"工作"})");
    EXPECT_EQ(again.status, 409);
    EXPECT_TRUE(jsonObject(again.body).value(u"error"_qs).toString().contains(u"already exists"));
    // The refused request must not have added a second record.
    EXPECT_EQ(list(u"areas"_qs).size(), 1);
}

TEST_F(SyncedEditRoutesTest, UpdateMergesThePatchAndNullRemovesAField)
{
    // One patch covers three rules: the title is replaced, the null takes "notes" away, and the id
    // "x" is ignored because the record keeps the id from the path. What remains is exactly the id
    // and the new title.
    const Answer updated = client.send("PUT", u"/api/tasks/t_1"_qs, R"({"title":"新","notes":null,"id":"x"})");
    EXPECT_EQ(updated.status, 200);
    EXPECT_EQ(list(u"tasks"_qs).first().toObject(), jsonObject(R"({"id":"t_1","title":"新"})"));
    EXPECT_EQ(client.send("PUT", u"/api/tasks/t_9"_qs, "{}").status, 404);
    // The record exists, so the 400 comes from the body: a patch has to be an object.
    EXPECT_EQ(client.send("PUT", u"/api/tasks/t_1"_qs, "[]").status, 400);
}

TEST_F(SyncedEditRoutesTest, DeleteRemovesTheRecordOrAnswersNotFound)
{
    EXPECT_EQ(client.send("DELETE", u"/api/tasks/t_1"_qs).status, 204);
    EXPECT_TRUE(list(u"tasks"_qs).isEmpty());
    // The first deletion already removed the record, so repeating it finds nothing and answers 404
    // instead of 204 again.
    EXPECT_EQ(client.send("DELETE", u"/api/tasks/t_1"_qs).status, 404);
    EXPECT_EQ(client.send("DELETE", u"/api/finance/accounts/acc_9"_qs).status, 404);
}

TEST_F(SyncedEditRoutesTest, AccountsAreListedWithTheServersBalances)
{
    // Without accounts the answer is an empty array, not a 404.
    EXPECT_EQ(client.get(u"/api/finance/accounts"_qs).body, "[]");
    client.post(u"/api/finance/accounts"_qs, R"({"id":"acc_1","name":"现金","type":"cash","balance":3})");
    // The account was created with a balance of 3, so reading 12.5 below shows that the list
    // reflects the later update.
    client.send("PUT", u"/api/finance/accounts/acc_1"_qs, R"({"balance":12.5})");
    const Answer listed = client.get(u"/api/finance/accounts"_qs);
    EXPECT_EQ(listed.status, 200);
    EXPECT_EQ(jsonArray(listed.body), list(u"accounts"_qs));
    EXPECT_EQ(jsonArray(listed.body).first().toObject().value(u"balance"_qs).toDouble(), 12.5);
    EXPECT_EQ(client.get(u"/api/tasks"_qs).status, 405); // tasks are read with the whole document
}

} // namespace
