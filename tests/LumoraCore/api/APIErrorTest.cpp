/*
 * Pins down the texts a user sees for a failed request and the way an APIError travels through
 * coroutines. A table checks the description, the unauthorized flag and what() for combinations of
 * status, message and path. Two nested coroutines then show that the error arrives with its fields
 * intact, and the FailureText tests check the one function that turns different error types into a
 * text to show.
 */
#include "api/APIError.h"
#include "api/BodyEncodingError.h"

#include "support/AwaitTask.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace lumora;

namespace {

struct DescriptionCase {
    std::optional<int> status;
    const char16_t *message;
    const char16_t *path;
    const char16_t *description;
    bool unauthorized;
};

class APIErrorDescription : public ::testing::TestWithParam<DescriptionCase> {};

TEST_P(APIErrorDescription, IsTheUserFacingText)
{
    const DescriptionCase &c = GetParam();
    const APIError error(c.status, QString::fromUtf16(c.message), QString::fromUtf16(c.path));
    EXPECT_EQ(error.errorDescription(), QString::fromUtf16(c.description));
    EXPECT_EQ(error.isUnauthorized(), c.unauthorized);
    // what() carries the same description in UTF-8, so a handler that knows only std::exception
    // can still show it.
    EXPECT_STREQ(error.what(), QString::fromUtf16(c.description).toUtf8().constData());
}

// A 401 replaces the whole text, so its message and path are not shown. Otherwise the path comes
// first, then the status if there is one, then the message. Only the status decides
// isUnauthorized(): the message "401 unauthorized" without a status does not count. Empty parts
// leave their blank behind, as in "500 " at the end of the last row.
INSTANTIATE_TEST_SUITE_P(
    Api, APIErrorDescription,
    ::testing::Values(
        DescriptionCase{401, u"wrong password", u"/api/data", u"密码错误或未登录（401）", true},
        DescriptionCase{403, u"forbidden", u"/api/tasks/t1", u"/api/tasks/t1 请求失败：403 forbidden", false},
        DescriptionCase{std::nullopt, u"响应格式异常", u"/api/data", u"/api/data 请求失败：响应格式异常", false},
        DescriptionCase{std::nullopt, u"401 unauthorized", u"", u" 请求失败：401 unauthorized", false},
        DescriptionCase{500, u"", u"/api/x", u"/api/x 请求失败：500 ", false}));

QCoro::Task<int> failingRequest()
{
    throw APIError(409, u"UNIQUE constraint failed"_qs, u"/api/areas"_qs);
    // Never reached, but it makes the function a coroutine; without it the throw would happen
    // during the call and not reach the caller through co_await.
    co_return 0;
}

QCoro::Task<int> awaitingCaller()
{
    // The exception is thrown again here, so the addition below does not run and the error passes
    // on to the next awaiter.
    const int result = co_await failingRequest();
    co_return result + 1;
}

TEST(APIError, ReachesTheCallerThroughEveryAwait)
{
    try {
        lumora::testing::awaitTask(awaitingCaller());
        FAIL() << "no error";
    } catch (const APIError &error) {
        EXPECT_EQ(error.status(), 409);
        EXPECT_EQ(error.path(), u"/api/areas"_qs);
        EXPECT_EQ(error.message(), u"UNIQUE constraint failed"_qs);
    }
}

TEST(FailureText, IsAnAPIErrorsDescriptionOrAnyOtherErrorsOwnText)
{
    EXPECT_EQ(failureText(APIError(401, u"unauthorized"_qs, u"/api/bookmarks/bookmarks"_qs)),
              u"密码错误或未登录（401）");
    EXPECT_EQ(failureText(APIError(std::nullopt, u"网络不可达（已尝试：http://a → http://b）：未知错误"_qs,
                                   u"/api/bookmarks/categories"_qs)),
              u"/api/bookmarks/categories 请求失败：网络不可达（已尝试：http://a → http://b）：未知错误");
    EXPECT_EQ(failureText(APIError(500, u"boom"_qs, u"/api/x"_qs)), u"/api/x 请求失败：500 boom");
    // A runtime_error carries plain bytes, which are read as UTF-8; there is no path or status to
    // add.
    EXPECT_EQ(failureText(std::runtime_error("写入文件失败：磁盘已满")), u"写入文件失败：磁盘已满");
    const BodyEncodingError encoding;
    EXPECT_EQ(failureText(encoding), encoding.description());
}

TEST(FailureText, NamesTheChecklistPathOrTheDecodingFailure)
{
    EXPECT_EQ(failureText(APIError(401, u"unauthorized"_qs, u"/api/checklists/lists"_qs)), u"密码错误或未登录（401）");
    EXPECT_EQ(failureText(APIError(500, u"boom"_qs, u"/api/checklists/lists"_qs)),
              u"/api/checklists/lists 请求失败：500 boom");
    EXPECT_EQ(failureText(std::runtime_error("数据格式不正确：不是有效的 JSON")), u"数据格式不正确：不是有效的 JSON");
}

TEST(FailureText, IsTheDescriptionOfTheError)
{
    EXPECT_EQ(failureText(APIError(401, u"x"_qs, u"/api/finance/loans"_qs)), u"密码错误或未登录（401）");
    EXPECT_EQ(failureText(APIError(std::nullopt, u"无法连接"_qs, u"/api/finance/goals"_qs)),
              u"/api/finance/goals 请求失败：无法连接");
    EXPECT_EQ(failureText(std::runtime_error("磁盘已满")), u"磁盘已满");
}

TEST(FailureText, KeepsTheUnknownOutcomeOfAWrite)
{
    // The cause goes in brackets behind a notice that the write may already have been saved, so
    // the user refreshes before trying again.
    EXPECT_EQ(failureText(APIError::outcomeUnknown(u"/api/finance/transactions"_qs, u"连接中断"_qs)),
              u"/api/finance/transactions 请求失败：保存结果未知，可能已保存；请刷新后再试（连接中断）");
}

} // namespace
