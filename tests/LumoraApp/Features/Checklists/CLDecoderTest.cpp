/*
 * Feeds raw JSON answers to CLDecoder and checks the decoded checklists or the text of the
 * CLDecodeError thrown. Lists are decoded strictly, so one bad entry rejects the whole answer,
 * while bad items inside a detail are dropped and its list is kept. Two messages separate bytes
 * that are no JSON from JSON of the wrong shape.
 */
#include "Features/Checklists/CLDecoder.h"

#include <gtest/gtest.h>

using namespace lumora;

namespace {

TEST(CLDecoder, ListsKeepTheServersOrderAndSnakeCaseFields)
{
    // The ids run 9, then 2, so sorting by id would show. The flag arrives as 0 or 1 and is read
    // as a bool.
    const QList<ChecklistList> lists = CLDecoder::decodeLists(
        R"([{"id":9,"name":"B","start_date":"2026-02-01","end_date":"2026-02-03","is_template":0},)"
        R"({"id":2,"name":"A","is_template":1,"scenario":"travel","destination":"成都"}])");
    ASSERT_EQ(lists.size(), 2);
    EXPECT_EQ(lists[0].id, 9);
    EXPECT_EQ(lists[0].startDate, u"2026-02-01");
    EXPECT_EQ(lists[0].endDate, u"2026-02-03");
    EXPECT_FALSE(lists[0].isTemplate);
    EXPECT_EQ(lists[1].id, 2);
    EXPECT_TRUE(lists[1].isTemplate);
    EXPECT_EQ(lists[1].destination, u"成都");
    // An empty array is a valid answer, unlike an empty body.
    EXPECT_TRUE(CLDecoder::decodeLists("[]").isEmpty());
}

TEST(CLDecoder, ItemsThatDoNotDecodeReadAsNoneAndTheListStillCounts)
{
    // The items are numbers where objects belong. They yield an empty list instead of an
    // exception.
    const ChecklistListDetail detail = CLDecoder::decodeDetail(R"({"list":{"id":1,"is_template":1},"items":[1,2]})");
    EXPECT_TRUE(detail.list.isTemplate);
    EXPECT_TRUE(detail.items.isEmpty());
}

struct BadAnswerCase {
    const char *name;
    const char *bytes;
    bool asDetail;
    const char *message;
};

class BadAnswers : public ::testing::TestWithParam<BadAnswerCase> {};

TEST_P(BadAnswers, FailWithTheTextTheScreenShows)
{
    const QByteArray bytes(GetParam().bytes);
    try {
        if (GetParam().asDetail)
            CLDecoder::decodeDetail(bytes);
        else
            CLDecoder::decodeLists(bytes);
        // Reached only if nothing was thrown, which would otherwise let the test pass unnoticed.
        ADD_FAILURE() << "decoded";
    } catch (const CLDecodeError &error) {
        EXPECT_EQ(QString::fromUtf8(error.what()), QString::fromUtf8(GetParam().message));
    }
}

constexpr const char *notJson = "数据格式不正确：不是有效的 JSON";
constexpr const char *wrongShape = "数据格式不正确：内容与预期的数据结构不符";

// The array holding "two" fails although its first entry is an object. A detail must be an object
// with a list, so both [] and an object with items alone are refused.
INSTANTIATE_TEST_SUITE_P(
    CLDecoder, BadAnswers,
    ::testing::Values(BadAnswerCase{"htmlPage", "<!doctype html><html><body>维护中</body></html>", false, notJson},
                      BadAnswerCase{"htmlPageForADetail", "<html></html>", true, notJson},
                      BadAnswerCase{"emptyBody", "", false, notJson},
                      BadAnswerCase{"cutOff", R"([{"id":1,"is_template":)", false, notJson},
                      BadAnswerCase{"objectWhereListsBelong", R"({"id":1,"name":"A"})", false, wrongShape},
                      BadAnswerCase{"aListThatIsNoObject", R"([{"id":1},"two"])", false, wrongShape},
                      BadAnswerCase{"detailWithoutList", R"({"items":[]})", true, wrongShape},
                      BadAnswerCase{"detailThatIsAnArray", R"([])", true, wrongShape}),
    [](const ::testing::TestParamInfo<BadAnswerCase> &info) { return std::string(info.param.name); });

} // namespace
