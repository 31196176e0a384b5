#include "bookmarks/BookmarkRecords.h"

#include "support/RecordTesting.h"

#include <gtest/gtest.h>

using namespace lumora;
using lumora::testing::decoded;
using lumora::testing::roundTripped;

namespace {

template <typename T> T snake(const char *json)
{
    return decoded<T>(json, DecoderStyle::SnakeCase);
}

TEST(BookmarkRecords, EmptyObjectsGiveTheDefaults)
{
    EXPECT_EQ(snake<Bookmark>("{}"), Bookmark{});
    EXPECT_EQ(snake<BookmarkCategory>("{}"), BookmarkCategory{});
    EXPECT_EQ(snake<LocalFile>("{}"), LocalFile{});
}

TEST(BookmarkRecords, SnakeCaseKeysAndKindsAreRespected)
{
    const Bookmark bookmark = snake<Bookmark>(
        R"({"id":4,"category_id":7,"title":"Qt","url":"https://doc.qt.io","sort_order":2,"category_name":"文档"})");
    EXPECT_EQ(bookmark.id, 4);
    EXPECT_EQ(bookmark.categoryId, 7);
    EXPECT_EQ(bookmark.sortOrder, 2);
    EXPECT_EQ(bookmark.categoryName, u"文档"_qs);
    EXPECT_FALSE(snake<Bookmark>(R"({"category_id":null})").categoryId);
    EXPECT_FALSE(snake<Bookmark>(R"({"category_id":"7"})").categoryId);
    EXPECT_EQ(snake<Bookmark>(R"({"id":"4"})").id, 0);

    const BookmarkCategory category = snake<BookmarkCategory>(R"({"id":1,"name":"工具","count":"3"})");
    EXPECT_EQ(category.count, 0);
    EXPECT_EQ(category.name, u"工具"_qs);

    const LocalFile file = snake<LocalFile>(
        R"({"id":2,"path":"D:\\备份\\a.zip","updated_at":1700000000.25,"created_at":1700000000,"access_count":3,"last_accessed_at":null,"file_type":"zip"})");
    EXPECT_EQ(file.path, u"D:\\备份\\a.zip"_qs);
    EXPECT_EQ(file.updatedAt, 1700000000.25);
    EXPECT_EQ(file.createdAt, 1700000000.0);
    EXPECT_EQ(file.accessCount, 3);
    EXPECT_FALSE(file.lastAccessedAt);
    EXPECT_EQ(file.fileType, u"zip"_qs);
    EXPECT_EQ(roundTripped(file), file);
}

TEST(BookmarkRecords, AbsentAndEmptyOptionalsDiffer)
{
    Bookmark a;
    Bookmark b;
    b.categoryName = QString();
    EXPECT_NE(a, b);
    EXPECT_EQ(roundTripped(b), b);
}

struct TagCase {
    std::optional<QString> tags;
    QList<QString> list;
};

class LocalFileTags : public ::testing::TestWithParam<TagCase> {};

TEST_P(LocalFileTags, SplitAtAsciiCommasAndTrimBlanksButNotLineBreaks)
{
    LocalFile file;
    file.tags = GetParam().tags;
    EXPECT_EQ(file.tagList(), GetParam().list);
}

INSTANTIATE_TEST_SUITE_P(BookmarkRecords, LocalFileTags,
                         ::testing::Values(TagCase{u" a , ,b,, c ,"_qs, {u"a"_qs, u"b"_qs, u"c"_qs}},
                                           TagCase{u" , , "_qs, {}}, TagCase{std::nullopt, {}},
                                           TagCase{u"a，b"_qs, {u"a，b"_qs}},
                                           TagCase{u"\u3000工作\t,x"_qs, {u"工作"_qs, u"x"_qs}},
                                           TagCase{u"\na"_qs, {u"\na"_qs}}, TagCase{u"a,a"_qs, {u"a"_qs, u"a"_qs}}));

} // namespace
