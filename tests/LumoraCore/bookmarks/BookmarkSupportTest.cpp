#include "bookmarks/BookmarkSupport.h"

#include <gtest/gtest.h>

using namespace lumora;
namespace support = lumora::bm::support;

namespace {

const QDateTime now = QDateTime::fromSecsSinceEpoch(1'800'000'000, Qt::UTC);
const double nowSeconds = 1'800'000'000;

struct TimeAgoCase {
    std::optional<double> moment;
    const char16_t *expected;
};

class TimeAgo : public ::testing::TestWithParam<TimeAgoCase> {};

TEST_P(TimeAgo, CountsWholeUnitsBeforeNow)
{
    EXPECT_EQ(support::timeAgo(GetParam().moment, now), QString::fromUtf16(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Table, TimeAgo,
    ::testing::Values(TimeAgoCase{std::nullopt, u"—"}, TimeAgoCase{0, u"—"}, TimeAgoCase{-5, u"—"},
                      TimeAgoCase{nowSeconds - 59, u"刚刚"}, TimeAgoCase{nowSeconds + 3600, u"刚刚"},
                      TimeAgoCase{nowSeconds - 60, u"1 分钟前"}, TimeAgoCase{nowSeconds - 3599, u"59 分钟前"},
                      TimeAgoCase{nowSeconds - 3600, u"1 小时前"}, TimeAgoCase{nowSeconds - 86399, u"23 小时前"},
                      TimeAgoCase{nowSeconds - 86400, u"1 天前"}, TimeAgoCase{nowSeconds - 2591999, u"29 天前"},
                      TimeAgoCase{nowSeconds - 2592000, u"1 个月前"}, TimeAgoCase{nowSeconds - 31535999, u"12 个月前"},
                      TimeAgoCase{nowSeconds - 31536000, u"1 年前"},
                      TimeAgoCase{nowSeconds - 31536000 * 3.5, u"3 年前"}));

struct HostnameCase {
    const char16_t *text;
    const char16_t *expected;
};

class Hostname : public ::testing::TestWithParam<HostnameCase> {};

TEST_P(Hostname, IsTheHostAsWrittenWithoutALeadingWww)
{
    EXPECT_EQ(support::hostname(QString::fromUtf16(GetParam().text)), QString::fromUtf16(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Table, Hostname,
                         ::testing::Values(HostnameCase{u"  https://www.example.com/path?q=1  ", u"example.com"},
                                           HostnameCase{u"https://WWW.Example.com/", u"WWW.Example.com"},
                                           HostnameCase{u"https://Docs.Qt.io:8443/qt-6/", u"Docs.Qt.io"},
                                           HostnameCase{u"http://user:secret@www.host.cn#top", u"host.cn"},
                                           HostnameCase{u"https://wwwx.example.com", u"wwwx.example.com"},
                                           HostnameCase{u"https://[::1]:8080/", u"[::1]"},
                                           HostnameCase{u"https://知乎.com/问题", u"知乎.com"},
                                           HostnameCase{u"  example.com  ", u"example.com"},
                                           HostnameCase{u"mailto:a@b.cn", u"mailto:a@b.cn"},
                                           HostnameCase{u"https://", u"https://"},
                                           HostnameCase{u"不是网址", u"不是网址"}, HostnameCase{u"", u""}));

struct FileSymbolCase {
    std::optional<QString> type;
    const char16_t *expected;
};

class FileSymbol : public ::testing::TestWithParam<FileSymbolCase> {};

TEST_P(FileSymbol, LooksUpTheLowerCasedWord)
{
    EXPECT_EQ(support::fileSymbol(GetParam().type), QString::fromUtf16(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Table, FileSymbol,
    ::testing::Values(FileSymbolCase{u"PDF"_qs, u"doc.richtext.fill"}, FileSymbolCase{u"JPEG"_qs, u"photo.fill"},
                      FileSymbolCase{u"folder"_qs, u"folder.fill"}, FileSymbolCase{u"docx"_qs, u"doc.text.fill"},
                      FileSymbolCase{u"csv"_qs, u"tablechart.fill"}, FileSymbolCase{u"key"_qs, u"key.fill"},
                      FileSymbolCase{u"7z"_qs, u"archivebox.fill"}, FileSymbolCase{u"md"_qs, u"text.alignleft"},
                      FileSymbolCase{std::nullopt, u"doc.fill"}, FileSymbolCase{u""_qs, u"doc.fill"},
                      FileSymbolCase{u".pdf"_qs, u"doc.fill"}, FileSymbolCase{u"报告.pdf"_qs, u"doc.fill"}));

} // namespace
