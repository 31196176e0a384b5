/*
 * Compares pooledString with Qt's own UTF-8 conversion, over both well-formed and broken input,
 * and then tests how long pooled texts live. Pooled texts share blocks of memory, so the later
 * tests change, drop and outlive them to show that no text disturbs another.
 */
#include "json/StringPool.h"

#include <QList>
#include <QThread>

#include <gtest/gtest.h>

using namespace lumora;

namespace {

// The parameter list below holds only a view of this string, so it has to live as long as the
// tests.
const std::string longText(300, 'a');

class PooledText : public ::testing::TestWithParam<std::string_view> {};

TEST_P(PooledText, EqualsQtsOwnConversion)
{
    const std::string_view utf8 = GetParam();
    const QString pooled = pooledString(utf8);
    EXPECT_EQ(pooled, QString::fromUtf8(utf8.data(), qsizetype(utf8.size())));
    EXPECT_EQ(pooled.utf16()[pooled.size()], 0); // terminated like every QString
}

// The byte order mark literal is split because "b" is a hex digit and would be read as part of the
// \xBF escape. Cut, overlong and surrogate sequences have no expected text of their own: whatever
// Qt makes of them is right.
INSTANTIATE_TEST_SUITE_P(Json, PooledText,
                         ::testing::Values(std::string_view(""), std::string_view("x_0000ABCD"),
                                           std::string_view("买菜 🥬 done"),
                                           std::string_view("\xEF\xBB\xBF"
                                                            "bom"),
                                           std::string_view("bad \xFF byte"), std::string_view("cut \xE4\xB9"),
                                           std::string_view("over \xC0\xAF long"), std::string_view("sur \xED\xA0\x80"),
                                           std::string_view("nul \0 inside", 13), std::string_view(longText)));

TEST(StringPool, APooledTextChangesAloneLikeAnyQString)
{
    QList<QString> texts;
    for (int i = 0; i < 20000; ++i) // spans several blocks
        texts.push_back(pooledString(std::to_string(i)));
    // Shares its characters with texts[5] until the append, which has to move it to memory of its
    // own instead of writing on into "6".
    QString changed = texts[5];
    changed += u"-changed";
    changed.replace(0, 1, u"X"_qs);
    EXPECT_EQ(texts[5], u"5"_qs);
    EXPECT_EQ(texts[6], u"6"_qs);
    EXPECT_EQ(changed, u"X-changed"_qs);

    // The last holder of a block may grow in place; its neighbours are gone by then.
    QString last = texts[7];
    texts.clear();
    // These texts are dropped at once; they only move the pool on, so that `last` is left as the
    // sole holder in its block.
    for (int i = 0; i < 20000; ++i)
        pooledString("fill the pool past the first blocks");
    last += u"-grown";
    last.squeeze();
    EXPECT_EQ(last, u"7-grown"_qs);
    // Fresh texts must not be laid over the characters `last` still uses, hence the second check
    // of it below.
    for (int i = 0; i < 1000; ++i)
        texts.push_back(pooledString(std::to_string(i)));
    EXPECT_EQ(texts[999], u"999"_qs);
    EXPECT_EQ(last, u"7-grown"_qs);
}

TEST(StringPool, TextsOutliveTheThreadThatMadeThem)
{
    QString made;
    std::unique_ptr<QThread> thread(QThread::create([&made] { made = pooledString("made elsewhere"); }));
    thread->start();
    thread->wait();
    // Destroys the finished thread as well, so the text cannot lean on anything that belonged to
    // it.
    thread.reset();
    EXPECT_EQ(made, u"made elsewhere"_qs);
}

} // namespace
