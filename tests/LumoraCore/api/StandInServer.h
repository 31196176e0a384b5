#pragma once

#include "api/APIClient.h"

#include "DevServerThread.h"
#include "LumoraCore/api/ApiTestSupport.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace lumora::testing {

// The real client talking to the stand-in server on loopback, with the password both know.
class StandInServerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(server.port(), 0) << qPrintable(server.errorString()); }

    // The last request the server received.
    devserver::RecordedRequest lastRequest() const
    {
        const QList<devserver::RecordedRequest> all = server.requests();
        if (all.isEmpty()) {
            ADD_FAILURE() << "the server received no request";
            return {};
        }
        return all.last();
    }

    // The last request's body as the JSON object it must be.
    QJsonObject lastBody() const
    {
        const QJsonDocument body = QJsonDocument::fromJson(lastRequest().body);
        EXPECT_TRUE(body.isObject()) << lastRequest().body.constData();
        return body.object();
    }

    devserver::DevServerThread server{u"family-secret"_qs};
    SettingsFile settings;
    APIClient api{server.baseUrl(), {}, u"family-secret"_qs, APIClient::defaultTimeout, settings.open()};
};

// A record answer the client must refuse: `read` asks for it, the server answers `answer` for `path`.
struct UnreadableAnswerCase {
    const char *path;
    const char *answer;
    APIError (*read)(APIClient &api);
};

// A list or record shown in part would silently lack what could not be read, so the read fails as a
// whole with the decoding error, naming the path.
class UnreadableAnswerTest : public StandInServerTest, public ::testing::WithParamInterface<UnreadableAnswerCase> {
protected:
    void expectRefused()
    {
        server.failNext(1, 200, GetParam().answer, QString::fromUtf8(GetParam().path));
        const APIError error = GetParam().read(api);
        EXPECT_EQ(error.status(), std::nullopt);
        EXPECT_EQ(error.path(), QString::fromUtf8(GetParam().path));
        EXPECT_TRUE(error.message().startsWith(u"响应解析失败：")) << qPrintable(error.message());
    }
};

} // namespace lumora::testing
