/*
 * Pins the raw value, title, symbol and order of the task lists, and checks that a raw value leads
 * back to its list.
 */
#include "tasks/TasksViewKind.h"

#include <QStringList>

#include <gmock/gmock.h>

using namespace lumora;

namespace {

TEST(TasksViewKindTest, NamesEveryListByItsRawValueTitleAndSymbol)
{
    QStringList rows;
    for (TasksViewKind kind : allTasksViewKinds) {
        rows.append(rawValue(kind) + u' ' + title(kind) + u' ' + symbol(kind));
        EXPECT_EQ(tasksViewKindFromRaw(rawValue(kind)), kind);
    }
    EXPECT_THAT(rows,
                ::testing::ElementsAre(u"quadrant 四象限 square.grid.2x2", u"inbox 收件箱 tray", u"today 今天 sun.max",
                                       u"evening 今晚 moon.stars", u"upcoming 即将 calendar", u"anytime 随时 clock",
                                       u"someday 日后 sparkles", u"logbook 日志 book.closed"));
    // The lookup is case-sensitive, and unknown or empty text gives no list instead of a default
    // one.
    EXPECT_FALSE(tasksViewKindFromRaw(u"Inbox"));
    EXPECT_FALSE(tasksViewKindFromRaw(u""));
}

} // namespace
