#pragma once

#include "DevServerThread.h"
#include "api/APIClient.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <tuple>

namespace lumora::test {

// How the answer to a create is lost after the server applied it: the connection drops (once, or also on
// the next request to the same path), or the server applies it only after the client gave up.
enum class LostAnswer { DroppedOnce, DroppedTwice, Stalled };

inline std::string lostAnswerName(LostAnswer how)
{
    switch (how) {
    case LostAnswer::DroppedOnce:
        return "droppedOnce";
    case LostAnswer::DroppedTwice:
        return "droppedTwice";
    case LostAnswer::Stalled:
        return "stalled";
    }
    return {};
}

// What a screen says of a save whose outcome it could not learn.
inline const QString unknownOutcomeText = QStringLiteral("保存结果未知，可能已保存；请刷新后再试");

// One create route of a screen, for the table of a tab's test.
template <typename Fixture> struct CreateRoute {
    const char *name;
    // Fills the form with the create's values; gives the path the create goes to, where the faults are
    // scripted.
    std::function<QString(Fixture &)> open;
    // One "保存": the failure the screen then shows, empty when it took the create as made.
    std::function<QString(Fixture &)> save;
    // How many records like the create the server holds.
    std::function<int(Fixture &)> held;
    // Whatever else must have happened once (a loan's paid months, an account's balance).
    std::function<void(Fixture &)> movedOnce = {};
};

// Each way of losing an answer, for a table of routes × ways.
inline auto everyLostAnswer()
{
    return ::testing::Values(LostAnswer::DroppedOnce, LostAnswer::DroppedTwice, LostAnswer::Stalled);
}

// The name of a case of that table: the route's and the way's.
template <typename Fixture>
std::string routeAndLostAnswerName(const ::testing::TestParamInfo<std::tuple<CreateRoute<Fixture>, LostAnswer>> &info)
{
    return std::string(std::get<0>(info.param).name) + "_" + lostAnswerName(std::get<1>(info.param));
}

// The route's create with its answer lost: it ends with one record on the server, sent once. A create
// applied late shows that its outcome is unknown; the user's second "保存" then finds the record the
// first one made instead of making another.
template <typename Fixture>
void expectOneRecord(Fixture &fixture, devserver::DevServerThread &server, APIClient &api,
                     const CreateRoute<Fixture> &route, LostAnswer how)
{
    const QString path = route.open(fixture);
    server.clearRequests();
    switch (how) {
    case LostAnswer::DroppedOnce:
        server.dropNext(1, path, devserver::DropMoment::AfterApplying);
        break;
    case LostAnswer::DroppedTwice:
        server.dropNext(2, path, devserver::DropMoment::AfterApplying);
        break;
    case LostAnswer::Stalled:
        api.setDeadline(std::chrono::milliseconds(400));
        server.delayNext(1, 1200, path);
        break;
    }

    const QString shown = route.save(fixture);
    if (how == LostAnswer::Stalled) {
        EXPECT_TRUE(shown.contains(unknownOutcomeText)) << shown.toStdString();
        EXPECT_TRUE(waitUntil([&] { return route.held(fixture) == 1; })) << "the server applies it late";
        EXPECT_EQ(route.save(fixture).toStdString(), "") << "the second save finds the record";
    } else {
        EXPECT_EQ(shown.toStdString(), "");
    }
    server.clearFaults();
    EXPECT_EQ(route.held(fixture), 1);
    int posts = 0;
    for (const devserver::RecordedRequest &request : server.requests())
        posts += request.method == "POST" && request.path == path ? 1 : 0;
    EXPECT_EQ(posts, 1);
    if (route.movedOnce)
        route.movedOnce(fixture);
}

} // namespace lumora::test
