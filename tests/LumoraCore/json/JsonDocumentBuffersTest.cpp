#include "json/JsonView.h"

#include <QByteArray>

#include <gtest/gtest.h>

using namespace lumora;

namespace {

// An array of `count` objects {"n": i, "text": "第 i 条"}: some megabytes for a large count.
QByteArray arrayOf(int count)
{
    QByteArray json = "[";
    for (int i = 0; i < count; ++i)
        json += (i ? "," : "") + QByteArray(R"({"n":)") + QByteArray::number(i) + R"(,"text":"第 )" +
                QByteArray::number(i) + R"( 条"})";
    return json + "]";
}

void expectArrayOf(const JsonDocument &document, int count)
{
    ASSERT_EQ(document.root().size(), count);
    int i = 0;
    for (const JsonView element : document.root().elements()) {
        ASSERT_EQ(element.member("n").toInt64(), i);
        ASSERT_EQ(element.member("text").toString(), u"第 "_qs + QString::number(i) + u" 条"_qs);
        ++i;
    }
}

// A large text leaves the parser's buffers behind it: the documents parsed before and after it, large
// and small, all read as written, also while the others live.
TEST(JsonDocumentBuffers, LargeAndSmallTextsReadAsWrittenWhateverCameBefore)
{
    const QByteArray large = arrayOf(60000);
    ASSERT_GT(large.size(), 1 << 20);
    const QByteArray small = arrayOf(3);
    std::optional<JsonDocument> first = JsonDocument::parse(small);
    ASSERT_TRUE(first);
    const std::optional<JsonDocument> second = JsonDocument::parse(large);
    ASSERT_TRUE(second);
    first.reset();
    const std::optional<JsonDocument> third = JsonDocument::parse(small);
    ASSERT_TRUE(third);
    std::optional<JsonDocument> fourth = JsonDocument::parse(large);
    ASSERT_TRUE(fourth);
    expectArrayOf(*second, 60000);
    expectArrayOf(*third, 3);
    expectArrayOf(*fourth, 60000);
    fourth.reset();
    const std::optional<JsonDocument> fifth = JsonDocument::parse(small);
    ASSERT_TRUE(fifth);
    expectArrayOf(*fifth, 3);
    expectArrayOf(*second, 60000);
}

} // namespace
