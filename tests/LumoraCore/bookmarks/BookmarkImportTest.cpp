#include "bookmarks/BookmarkImport.h"

#include "LumoraCore/api/StandInServer.h"
#include "bookmarks/BookmarkEndpoints.h"
#include "support/AwaitTask.h"
#include "support/BrowserExportGenerator.h"
#include "support/PlainImportScan.h"

#include <gtest/gtest.h>

#include <random>

using namespace lumora;
using lumora::bm::BMImportError;
using lumora::bm::BMImportItem;
using lumora::bm::BMImportMode;
using lumora::testing::awaitTask;
namespace support = lumora::bm::support;

namespace lumora::bm {
void PrintTo(const BMImportItem &item, std::ostream *out)
{
    *out << '{' << qPrintable(item.category) << " | " << qPrintable(item.title) << " | " << qPrintable(item.url)
         << " | " << qPrintable(item.description) << '}';
}
} // namespace lumora::bm

namespace {

BMImportItem item(const char16_t *category, const char16_t *title, const char16_t *url,
                  const char16_t *description = u"")
{
    return {QString::fromUtf16(category), QString::fromUtf16(title), QString::fromUtf16(url),
            QString::fromUtf16(description)};
}

// --- entities and tags ---

struct TextCase {
    const char16_t *input;
    const char16_t *expected;
};

class DecodeEntities : public ::testing::TestWithParam<TextCase> {};

TEST_P(DecodeEntities, DecodesTheSevenEntitiesOnce)
{
    EXPECT_EQ(support::decodeEntities(QString::fromUtf16(GetParam().input)), QString::fromUtf16(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Table, DecodeEntities,
                         ::testing::Values(TextCase{u"", u""}, TextCase{u"R&amp;D", u"R&D"},
                                           TextCase{u"&amp;amp;", u"&amp;"},
                                           TextCase{u"&amp;lt;b&amp;gt;", u"&lt;b&gt;"},
                                           TextCase{u"&lt;b&gt;x", u"<b>x"}, TextCase{u"&AMP; &Lt;", u"&AMP; &Lt;"},
                                           TextCase{u"&quot;a&quot; &#39;b&#39; &apos;c&apos;", u"\"a\" 'b' 'c'"},
                                           TextCase{u"a&nbsp;b", u"a b"}, TextCase{u"a & b &amp", u"a & b &amp"},
                                           TextCase{u"&&lt;&", u"&<&"},
                                           TextCase{u"&#40;&copy;&#x27;", u"&#40;&copy;&#x27;"},
                                           // a text of the sentinel's shape is the user's own
                                           TextCase{u"\u0001AMP\u0001", u"\u0001AMP\u0001"}));

class RemoveTags : public ::testing::TestWithParam<TextCase> {};

TEST_P(RemoveTags, TakesOutEveryTag)
{
    EXPECT_EQ(support::removeTags(QString::fromUtf16(GetParam().input)), QString::fromUtf16(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Table, RemoveTags,
                         ::testing::Values(TextCase{u"<b>粗体</b>", u"粗体"}, TextCase{u"a<>b", u"a<>b"},
                                           TextCase{u"a<b", u"a<b"}, TextCase{u"a<b<c>d", u"ad"},
                                           TextCase{u"<<>>", u">"}, TextCase{u"x<img\nsrc=1>y", u"xy"},
                                           TextCase{u"&lt;b&gt;", u"&lt;b&gt;"}));

// --- JSON ---

TEST(ParseJsonImport, RefusesBlankTextAndAnythingButAList)
{
    const auto kindOf = [](const char16_t *text) {
        try {
            support::parseJsonImport(QString::fromUtf16(text));
        } catch (const BMImportError &error) {
            return error.kind();
        }
        ADD_FAILURE() << "no error for " << qPrintable(QString::fromUtf16(text));
        return BMImportError::Kind(-1);
    };
    EXPECT_EQ(kindOf(u" \n\t"), BMImportError::emptyInput);
    EXPECT_EQ(kindOf(u"[{"), BMImportError::badJSON);
    EXPECT_EQ(kindOf(u"{\"url\": \"https://a.example/\"}"), BMImportError::badJSON);
    EXPECT_EQ(kindOf(u"\"https://a.example/\""), BMImportError::badJSON);
    EXPECT_EQ(BMImportError(BMImportError::badJSON).description(), u"JSON 格式错误");
    EXPECT_EQ(BMImportError(BMImportError::emptyInput).description(), u"内容为空");
}

struct JsonCase {
    const char *name;
    const char16_t *text;
    QList<BMImportItem> expected;
};

class JsonImport : public ::testing::TestWithParam<JsonCase> {};

TEST_P(JsonImport, ReadsBookmarksAndGroupsInOrder)
{
    const QString text = QString::fromUtf16(GetParam().text);
    EXPECT_EQ(support::parseJsonImport(text), GetParam().expected);
    EXPECT_EQ(support::parseItems(BMImportMode::json, text), GetParam().expected);
    EXPECT_EQ(support::parseItems(BMImportMode::automatic, text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, JsonImport,
    ::testing::Values(
        JsonCase{"Empty", u"[]", {}},
        JsonCase{"FlatList",
                 u"  [{\"category\": \"工作\", \"title\": \" 看板 \", \"url\": \" https://board.example/ \", "
                 u"\"description\": \" 每日 \"}, {\"title\": \"文档\", \"url\": \"http://docs.example/\"}]\n",
                 {item(u"工作", u"看板", u"https://board.example/", u"每日"),
                  item(u"未分类", u"文档", u"http://docs.example/")}},
        JsonCase{
            "CapitalSchemesKeptOthersDropped",
            u"[{\"url\": \"HTTPS://A.example/X\"}, {\"url\": \"HTTP://b.example\"}, {\"url\": \"ftp://c.example\"},"
            u" {\"url\": \"example.com\"}, {\"url\": 42, \"title\": \"数字\"}, {\"url\": \"javascript:alert(1)\"},"
            u" {\"title\": \"无链接\"}]",
            {item(u"未分类", u"HTTPS://A.example/X", u"HTTPS://A.example/X"),
             item(u"未分类", u"HTTP://b.example", u"HTTP://b.example")}},
        JsonCase{"BlankOrForeignValues",
                 u"[{\"url\": \"https://a.example/\", \"title\": \"  \", \"category\": \" \"},"
                 u" {\"url\": \"https://b.example/\", \"title\": 7, \"category\": 3, \"description\": false}]",
                 {item(u"未分类", u"https://a.example/", u"https://a.example/"),
                  item(u"未分类", u"https://b.example/", u"https://b.example/")}},
        JsonCase{"GroupsOfTheServerExport",
                 u"[{\"name\": \"阅读\", \"bookmarks\": [{\"title\": \"博客\", \"url\": \"https://blog.example/\", "
                 u"\"category\": \"别处\"}, {\"title\": \"坏\", \"url\": \"mailto:x@y\"}]},"
                 u" {\"bookmarks\": [{\"url\": \"https://loose.example/\"}]}, {\"name\": 5, \"bookmarks\": []},"
                 u" {\"name\": \"  \", \"bookmarks\": [{\"url\": \"https://blank.example/\"}]}]",
                 {item(u"阅读", u"博客", u"https://blog.example/"),
                  item(u"未分类", u"https://loose.example/", u"https://loose.example/"),
                  item(u"未分类", u"https://blank.example/", u"https://blank.example/")}},
        JsonCase{"BookmarksNotAListOfObjectsIsOneBookmark",
                 u"[{\"name\": \"组\", \"bookmarks\": \"https://x.example/\"},"
                 u" {\"name\": \"组\", \"bookmarks\": [1], \"url\": \"https://y.example/\", \"category\": \"自己\"}]",
                 {item(u"自己", u"https://y.example/", u"https://y.example/")}},
        JsonCase{"MixedArray",
                 u"[1, \"https://s.example/\", null, [], {\"url\": \"https://a.example/\", \"title\": \"甲\"},"
                 u" {\"name\": \"乙组\", \"bookmarks\": [{\"url\": \"https://b.example/\", \"title\": \"乙\"}]}, true]",
                 {item(u"未分类", u"甲", u"https://a.example/"), item(u"乙组", u"乙", u"https://b.example/")}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ParseItems, ModesDecideWhatIsRead)
{
    const QString html = u"<DT><H3>书签栏</H3>\n<DT><A HREF=\"https://a.example/\">甲</A>"_qs;
    const QList<BMImportItem> links{item(u"书签栏", u"甲", u"https://a.example/")};
    EXPECT_EQ(support::parseItems(BMImportMode::automatic, html), links);
    EXPECT_EQ(support::parseItems(BMImportMode::html, html), links);
    EXPECT_TRUE(support::parseItems(BMImportMode::json, html).isEmpty());

    // A top-level object is no import list: the automatic mode scans it as HTML, which finds no link.
    const QString object = u"{\"url\": \"https://b.example/\", \"title\": \"乙\"}"_qs;
    EXPECT_TRUE(support::parseItems(BMImportMode::automatic, object).isEmpty());
    EXPECT_TRUE(support::parseItems(BMImportMode::json, object).isEmpty());
    EXPECT_TRUE(support::parseItems(BMImportMode::automatic, u"[]"_qs).isEmpty());
    EXPECT_TRUE(support::parseItems(BMImportMode::automatic, u" \n "_qs).isEmpty());
    EXPECT_TRUE(support::parseItems(BMImportMode::html, u""_qs).isEmpty());
}

// --- HTML ---

struct HtmlCase {
    const char *name;
    const char16_t *html;
    QList<BMImportItem> expected;
};

class HtmlImport : public ::testing::TestWithParam<HtmlCase> {};

TEST_P(HtmlImport, ReadsTheLinksOfAnExport)
{
    const QString html = QString::fromUtf16(GetParam().html);
    EXPECT_EQ(support::parseNetscapeHtml(html), GetParam().expected);
    EXPECT_EQ(test::plainImportScan(html), GetParam().expected) << "the table itself is wrong";
}

const char16_t standardExport[] =
    u"<!DOCTYPE NETSCAPE-Bookmark-file-1>\n"
    u"<!-- This is an automatically generated file.\n     It will be read and overwritten.\n     DO NOT EDIT! -->\n"
    u"<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\n"
    u"<TITLE>Bookmarks</TITLE>\n<H1>Bookmarks</H1>\n<DL><p>\n"
    u"    <DT><A HREF=\"https://top.example/\" ADD_DATE=\"1690000000\">顶层</A>\n"
    u"    <DT><H3 ADD_DATE=\"1690000000\" LAST_MODIFIED=\"1690000001\" PERSONAL_TOOLBAR_FOLDER=\"true\">书签栏</H3>\n"
    u"    <DL><p>\n"
    u"        <DT><A HREF=\"https://search.example/?q=a&amp;lang=zh\" ADD_DATE=\"1690000002\" "
    u"ICON=\"data:image/png;base64,iVBORw0KGgo=\">搜索 &amp; 发现</A>\n"
    u"        <DD>每天用 &quot;它&quot;\n"
    u"        <DT><H3 ADD_DATE=\"1690000003\">R&amp;D &#39;实验室&#39;</H3>\n"
    u"        <DL><p>\n"
    u"            <DT><A HREF=\"https://lab.example/\">实验室首页</A>\n"
    u"            <DT><H3>第三层</H3>\n"
    u"            <DL><p>\n"
    u"                <DT><A HREF=\"https://deep.example/\" ICON=\"data:image/png;base64,AAAA\">深处</A>\n"
    u"            </DL><p>\n"
    u"            <DT><A HREF=\"https://after.example/\">嵌套之后</A>\n"
    u"        </DL><p>\n"
    u"        <DT><A HREF=\"https://later.example/\">更后面</A>\n"
    u"    </DL><p>\n"
    u"</DL><p>\n";

INSTANTIATE_TEST_SUITE_P(
    Table, HtmlImport,
    ::testing::Values(
        HtmlCase{"StandardBrowserExport",
                 standardExport,
                 {item(u"未分类", u"顶层", u"https://top.example/"),
                  item(u"书签栏", u"搜索 & 发现", u"https://search.example/?q=a&lang=zh"),
                  item(u"R&D '实验室'", u"实验室首页", u"https://lab.example/"),
                  item(u"第三层", u"深处", u"https://deep.example/"),
                  // headings are not nested: what follows a closed folder stays in it
                  item(u"第三层", u"嵌套之后", u"https://after.example/"),
                  item(u"第三层", u"更后面", u"https://later.example/")}},
        HtmlCase{"CrlfAndMixedCaseTags",
                 u"<dl>\r\n<dt><h3>小写</h3>\r\n<dt><a href=\"https://a.example/\">甲</a>\r\n"
                 u"<Dt><H3 Folded=\"false\">混合</h3>\r\n<DT><A Href = \"https://b.example/\">乙</a>\r\n</dl>",
                 {item(u"小写", u"甲", u"https://a.example/"), item(u"混合", u"乙", u"https://b.example/")}},
        HtmlCase{"AttributesOverLinesOrHoldingGreaterThan",
                 u"<A\n  HREF=\"https://lines.example/\"\n  ADD_DATE=\"1\">多行</A>\n"
                 u"<A HREF=\"https://gt.example/?a>b\" TITLE=\"x\">值里有大于号</A>\n"
                 u"<A DATA=\"a>b\" HREF=\"https://lost.example/\">属性先闭合</A>\n",
                 {item(u"未分类", u"多行", u"https://lines.example/"),
                  item(u"未分类", u"值里有大于号", u"https://gt.example/?a>b")}},
        HtmlCase{"OnlyDoubleQuotedAddresses",
                 u"<A HREF='https://single.example/'>单引号</A>\n<A HREF=https://bare.example/>无引号</A>\n"
                 u"<A HREF=\"https://double.example/\">双引号</A>",
                 {item(u"未分类", u"双引号", u"https://double.example/")}},
        HtmlCase{"OnlyWebAddresses",
                 u"<A HREF=\"javascript:alert(document.cookie)\">小书签</A>\n"
                 u"<A HREF=\"data:text/html,<script>x</script>\">数据</A>\n<A HREF=\"file:///etc/passwd\">文件</A>\n"
                 u"<A HREF=\"ftp://ftp.example/\">FTP</A>\n<A HREF=\"place:sort=8&amp;maxResults=10\">最近</A>\n"
                 u"<A HREF=\" HTTPS://Upper.example/ \">大写</A>",
                 {item(u"未分类", u"大写", u"HTTPS://Upper.example/")}},
        HtmlCase{"EmptyAndTagOnlyTitlesBecomeTheAddress",
                 u"<A HREF=\"https://empty.example/\"></A><A HREF=\"https://tags.example/\"><b> </b><img src=x></A>"
                 u"<A HREF=\"https://esc.example/\">&lt;b&gt;x</A><A HREF=\"https://lines.example/\">\n 第一行\n第二行 "
                 u"\n</A>",
                 {item(u"未分类", u"https://empty.example/", u"https://empty.example/"),
                  item(u"未分类", u"https://tags.example/", u"https://tags.example/"),
                  item(u"未分类", u"<b>x", u"https://esc.example/"),
                  item(u"未分类", u"第一行\n第二行", u"https://lines.example/")}},
        HtmlCase{"HeadingsWithTagsOrNothing",
                 u"<H3 ID=\"x\"><b>粗</b> &amp; 细</H3><A HREF=\"https://a.example/\">甲</A>"
                 u"<H3><i></i></H3><A HREF=\"https://b.example/\">乙</A>",
                 {item(u"粗 & 细", u"甲", u"https://a.example/"), item(u"未分类", u"乙", u"https://b.example/")}},
        HtmlCase{"CutOffMidTag",
                 u"<DT><H3>书签栏</H3>\n<DT><A HREF=\"https://kept.example/\">留下</A>\n"
                 u"<DT><A HREF=\"https://cut.example/\">被截</A\n<DT><A HREF=\"https://half.exa",
                 {item(u"书签栏", u"留下", u"https://kept.example/")}},
        HtmlCase{"LastHrefWhoseLinkCloses",
                 u"<a x=1 href=\"https://first.example/\" href=\"https://second.example/\">两个</a>"
                 u"<a href=\"https://only.example/\" data-href=\"\">空值不算</a>",
                 {item(u"未分类", u"两个", u"https://second.example/")}}),
    [](const auto &info) { return std::string(info.param.name); });

// The hrefs of a tag that no "</a>" follows are passed over for an earlier one.
TEST(HtmlImport, FallsBackToAnEarlierHrefWhenALaterOneCannotClose)
{
    const QString html = u"<a href=\"https://early.example/\" title=\">\" href=\"https://late.example/>x</a>"_qs;
    EXPECT_EQ(support::parseNetscapeHtml(html), test::plainImportScan(html));
    const QString unclosed = u"<a href=\"https://a.example/\">a</a><a href=\"https://b.example/\">b"_qs;
    EXPECT_EQ(support::parseNetscapeHtml(unclosed),
              (QList<BMImportItem>{item(u"未分类", u"a", u"https://a.example/")}));
}

TEST(HtmlImport, ReadsAGeneratedTenMegabyteExport)
{
    QList<BMImportItem> expected;
    const QString html = test::browserExport(10 * 1024 * 1024, &expected);
    const QList<BMImportItem> items = support::parseItems(BMImportMode::automatic, html);
    ASSERT_EQ(items.size(), expected.size());
    ASSERT_GT(items.size(), 10000);
    EXPECT_EQ(items.first(),
              item(u"工作资料 1", u"第1个书签 & 笔记 \"引用\" '1'", u"https://site1.example.com/page/1?a=1&b=2"));
    EXPECT_EQ(items.last(), expected.last());
    EXPECT_EQ(items.last().category.left(4), u"第三层 ");
    EXPECT_EQ(items, expected);
}

// Texts pieced together from tags, quotes, entities and schemes, read by the scanner and by the
// regular expression it stands for.
TEST(HtmlImport, AgreesWithThePlainScanOnGarbledTexts)
{
    static const char16_t *const fragments[] = {u"<a href=\"http://x/\">",
                                                u"<a href=\"https://y/\" ",
                                                u"<a ",
                                                u"<A\n",
                                                u"<a",
                                                u"<a\thref=\"",
                                                u"href",
                                                u"HREF",
                                                u" = ",
                                                u"=",
                                                u"\"",
                                                u"'",
                                                u">",
                                                u"</a>",
                                                u"</A>",
                                                u"</a",
                                                u"<h3>",
                                                u"<H3 class=\"f\">",
                                                u"</h3>",
                                                u"</H3>",
                                                u"http://",
                                                u"https://",
                                                u"HTTPS://x.example/",
                                                u"javascript:",
                                                u"data:",
                                                u"ftp://",
                                                u"file:",
                                                u"&amp;",
                                                u"&lt;",
                                                u"&gt;",
                                                u"&quot;",
                                                u"&#39;",
                                                u"&nbsp;",
                                                u"&",
                                                u"x",
                                                u"标题",
                                                u"\n",
                                                u"\r\n",
                                                u" ",
                                                u"<b>",
                                                u"</b>",
                                                u"<",
                                                u"\u3000",
                                                u"\t",
                                                u"a.example/"};
    std::mt19937 random(20241227);
    std::uniform_int_distribution<int> count(1, 40);
    std::uniform_int_distribution<size_t> pick(0, std::size(fragments) - 1);
    int withLinks = 0;
    for (int round = 0; round < 4000; ++round) {
        QString text;
        for (int i = count(random); i > 0; --i)
            text += QString::fromUtf16(fragments[pick(random)]);
        const QList<BMImportItem> items = support::parseNetscapeHtml(text);
        ASSERT_EQ(items, test::plainImportScan(text)) << qPrintable(text);
        withLinks += items.isEmpty() ? 0 : 1;
        for (const BMImportItem &entry : items) {
            EXPECT_TRUE(entry.url.startsWith(u"http://", Qt::CaseInsensitive) ||
                        entry.url.startsWith(u"https://", Qt::CaseInsensitive));
            EXPECT_FALSE(entry.title.isEmpty());
            EXPECT_FALSE(entry.category.isEmpty());
            EXPECT_TRUE(entry.description.isEmpty());
        }
    }
    EXPECT_GT(withLinks, 100) << "the fragments hardly ever make a link";
}

// --- the stand-in's own exports ---

class ImportOfExports : public lumora::testing::StandInServerTest {};

TEST_F(ImportOfExports, ReadsBackTheServersHtmlAndJson)
{
    const BookmarkCategory rd = awaitTask(createBookmarkCategory(api, u"R&D <内部>"_qs));
    awaitTask(createBookmark(api, u"看板 \"周\" 'A'"_qs, u"https://board.example/?a=1&b=2"_qs, rd.id, u"说明"_qs));
    awaitTask(createBookmark(api, u"博客"_qs, u"https://blog.example/"_qs));

    const QString html = QString::fromUtf8(awaitTask(exportBookmarks(api, u"html"_qs)));
    EXPECT_EQ(support::parseItems(BMImportMode::automatic, html),
              (QList<BMImportItem>{item(u"R&D <内部>", u"看板 \"周\" 'A'", u"https://board.example/?a=1&b=2"),
                                   item(u"未分类", u"博客", u"https://blog.example/")}));

    const QString json = QString::fromUtf8(awaitTask(exportBookmarks(api, u"json"_qs)));
    EXPECT_EQ(support::parseItems(BMImportMode::automatic, json),
              (QList<BMImportItem>{item(u"R&D <内部>", u"看板 \"周\" 'A'", u"https://board.example/?a=1&b=2", u"说明"),
                                   item(u"未分类", u"博客", u"https://blog.example/")}));
}

} // namespace
