/*
 * Parses command lines together with a settings file in a temporary folder and checks which server
 * address is used: the command line's first, then the settings file's, then a local default.
 * Arguments that are refused must give no options and leave a reason in error. The fixture clears
 * error before each parse, so a reason found afterwards comes from that call.
 */
#include "Shell/LaunchOptions.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace lumora;

namespace {

class LaunchOptionsTest : public ::testing::Test {
protected:
    std::optional<LaunchOptions> parse(QStringList arguments)
    {
        // Argument lists start with the program name, as argv does, so the tests can pass just the
        // options.
        arguments.prepend(u"lumora"_qs);
        error.clear();
        return LaunchOptions::parse(arguments, settings, &error);
    }

    // Must stay declared before settings, whose path comes from it; on destruction settings then
    // goes first, while the folder still exists.
    QTemporaryDir folder;
    QSettings settings{folder.filePath(u"settings.ini"_qs), QSettings::IniFormat};
    QString error;
};

TEST_F(LaunchOptionsTest, WithoutAnythingTheLocalStandInServerIsUsed)
{
    const std::optional<LaunchOptions> options = parse({});
    ASSERT_TRUE(options.has_value());
    EXPECT_EQ(options->serverUrl, u"http://127.0.0.1:8765"_qs);
    EXPECT_FALSE(options->exitAfterFirstFrame);
    EXPECT_FALSE(options->exitWhenReady);
}

TEST_F(LaunchOptionsTest, TheSettingsFileNamesTheServer)
{
    settings.setValue(LaunchOptions::serverUrlKey(), u"https://lumora.example.org"_qs);
    EXPECT_EQ(parse({})->serverUrl, u"https://lumora.example.org"_qs);
}

TEST_F(LaunchOptionsTest, TheCommandLineWinsOverTheSettingsFile)
{
    settings.setValue(LaunchOptions::serverUrlKey(), u"https://lumora.example.org"_qs);
    const std::optional<LaunchOptions> options = parse(
        {u"--server-url"_qs, u"http://127.0.0.1:4321"_qs, u"--exit-after-first-frame"_qs, u"--exit-when-ready"_qs});
    ASSERT_TRUE(options.has_value());
    EXPECT_EQ(options->serverUrl, u"http://127.0.0.1:4321"_qs);
    EXPECT_TRUE(options->exitAfterFirstFrame);
    EXPECT_TRUE(options->exitWhenReady);
}

class UnusableServerTest : public LaunchOptionsTest, public ::testing::WithParamInterface<const char *> {};

TEST_P(UnusableServerTest, IsRefusedWithAReason)
{
    EXPECT_FALSE(parse({u"--server-url"_qs, QString::fromUtf8(GetParam())}).has_value());
    EXPECT_FALSE(error.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Addresses, UnusableServerTest,
                         ::testing::Values("ftp://127.0.0.1", "127.0.0.1:8765", "http://", "file:///etc/passwd", ""));

TEST_F(LaunchOptionsTest, AnUnknownOptionIsRefused)
{
    // Only a hyphen is missing from the real option: a misspelling must stop the parse instead of
    // silently leaving the default server in use.
    EXPECT_FALSE(parse({u"--serverurl=x"_qs}).has_value());
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
