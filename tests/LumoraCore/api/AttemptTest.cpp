/*
 * Checks the helpers that turn a throwing operation into a result that can be inspected. Small
 * coroutines play the operations, with and without a value, succeeding and failing.
 */
#include "api/Attempt.h"

#include "support/AwaitTask.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace lumora;

namespace {

QCoro::Task<int> answer(int value)
{
    co_return value;
}

QCoro::Task<int> refused()
{
    throw APIError(500, u"boom"_qs, u"/api/x"_qs);
    // Keeps this a coroutine, so the error is held in the task; a plain function would throw
    // before attempt() was even entered.
    co_return 0;
}

QCoro::Task<> done()
{
    co_return;
}

QCoro::Task<> brokenFile()
{
    throw std::runtime_error("写入文件失败：磁盘已满");
    co_return;
}

TEST(Attempt, GivesTheValueOfAnOperationThatSucceeds)
{
    const Attempt<int> result = lumora::testing::awaitTask(attempt(answer(7)));
    EXPECT_EQ(result.value, 7);
    EXPECT_FALSE(result.failure);
}

TEST(Attempt, GivesTheFailureTextOfAnOperationThatFails)
{
    const Attempt<int> result = lumora::testing::awaitTask(attempt(refused()));
    EXPECT_FALSE(result.value);
    EXPECT_EQ(result.failure, u"/api/x 请求失败：500 boom"_qs);
}

TEST(Attempt, FailureOfAnOperationWithoutValueIsNoneOrItsText)
{
    EXPECT_EQ(lumora::testing::awaitTask(failureOf(done())), std::nullopt);
    EXPECT_EQ(lumora::testing::awaitTask(failureOf(brokenFile())), u"写入文件失败：磁盘已满"_qs);
}

TEST(Attempt, TheFirstFailureInOrderIsTheOneShown)
{
    // Successful operations are the empty entries and are skipped, so the second entry wins and
    // the third is dropped.
    EXPECT_EQ(firstFailure({std::nullopt, u"第二"_qs, u"第三"_qs}), u"第二"_qs);
    EXPECT_EQ(firstFailure({std::nullopt, std::nullopt}), std::nullopt);
}

} // namespace
