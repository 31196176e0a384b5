/*
 * Runs the Markdown exporter on small hand-built documents and compares the text it returns, in
 * one case line by line from the title to the final newline. The helpers build records with little
 * more than a name and a parent id, and the test then sets the fields whose printing it checks.
 * The fixture puts the device in Shanghai before a test body runs, because the relative day words,
 * the clock in the title and the suggested file name are read in the device's zone.
 */
#include "tasks/TaskMarkdownExporter.h"

#include "LumoraCore/tasks/ScopeRecords.h"
#include "LumoraCore/util/Scopes.h"

#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::test;

namespace {

// The id stays unset. Both a null and an empty projectId lead to the inbox.
TodoTask task(const QString &title, std::optional<QString> projectId)
{
    TodoTask t;
    t.title = title;
    t.projectId = std::move(projectId);
    return t;
}

// 2026-12-17 09:05 in Shanghai.
const QDateTime now(QDate(2026, 12, 17), QTime(1, 5), Qt::UTC);
// In Shanghai these are 09:00 on the 16th, 20:00 on the 17th and 09:00 on the 18th. The last is
// only 23 hours 55 minutes after `now` yet prints as 明天, since the calendar day decides.
const QString yesterday = u"2026-12-16T01:00:00.000Z"_qs;
const QString today = u"2026-12-17T12:00:00.000Z"_qs;
const QString tomorrow = u"2026-12-18T01:00:00.000Z"_qs;

class TaskMarkdownExport : public ::testing::Test {
protected:
    test::DeviceZoneScope shanghai{"Asia/Shanghai"};
};

} // namespace

TEST_F(TaskMarkdownExport, DocumentWithAreasProjectsAndInbox)
{
    // a3 holds only an empty project, a4 no project at all: neither gets a heading.
    const QList<Area> areas = {area(u"a1"_qs, u"工作"_qs), area(u"a2"_qs, u"生活"_qs, true), area(u"a3"_qs, u"空区"_qs),
                               area(u"a4"_qs, u"无项目"_qs)};

    // p6 has an empty area id and is listed under 其他 like p5, which has none. p2 and p6 have no
    // tasks but are listed because another project in their section has one; only p2 gets the
    // placeholder line.
    QList<Project> projects = {
        project(u"p1"_qs, u"OKR 复盘"_qs, u"a1"_qs), project(u"p2"_qs, u"招聘"_qs, u"a1"_qs),
        project(u"p3"_qs, u"旧项目"_qs, u"a1"_qs),   project(u"p4"_qs, u"装修"_qs, u"a2"_qs),
        project(u"p5"_qs, u"读书"_qs, std::nullopt), project(u"p6"_qs, u"散步"_qs, u""_qs),
        project(u"p7"_qs, u"孤儿"_qs, u"a9"_qs),     project(u"p8"_qs, u"空区项目"_qs, u"a3"_qs),
    };
    // Sequential adds the _(顺序)_ suffix to the heading; parallel adds nothing.
    projects[0].kind = u"sequential"_qs;
    projects[1].kind = u"parallel"_qs;
    projects[2].archived = true;

    TodoTask weekly = task(u"写周报"_qs, u"p1"_qs);
    weekly.importance = u"high"_qs;
    weekly.urgency = u"high"_qs;
    weekly.when = tomorrow;
    weekly.deadline = yesterday;
    weekly.tags = {u"work"_qs, u"q4"_qs};
    weekly.notes = u"第一段\n\n第二段"_qs;
    weekly.checklist = {{u"c1"_qs, u"草稿"_qs, true}, {u"c2"_qs, u"发出"_qs, false}};

    TodoTask done = task(u"整理材料"_qs, u"p1"_qs);
    done.completedAt = u"2026-12-16T10:00:00.000Z"_qs;
    // The capitals keep this from matching, so no quadrant is printed although urgency is high.
    done.importance = u"HIGH"_qs;
    done.urgency = u"high"_qs;
    // A bare day prints as 12/20, without a clock time.
    done.when = u"2026-12-20"_qs;

    TodoTask tiles = task(u"买瓷砖"_qs, u"p4"_qs);
    tiles.importance = u"high"_qs;
    // An unreadable date leaves the calendar sign with nothing after it.
    tiles.when = u"不是日期"_qs;

    // Under 其他 and in the inbox, deadline and notes are not printed; tags are, and so is the milk
    // task's checklist.
    TodoTask book = task(u"读《原子习惯》"_qs, u"p5"_qs);
    book.deadline = yesterday;
    book.notes = u"只在区域里显示"_qs;
    book.tags = {u"书"_qs};

    TodoTask milk = task(u"买牛奶"_qs, std::nullopt);
    // An empty completion prints an open box here, whereas TasksFilter puts such a task in the
    // logbook.
    milk.completedAt = u""_qs;
    milk.when = today;
    milk.deadline = tomorrow;
    milk.notes = u"全脂"_qs;
    milk.checklist = {{u"c3"_qs, u"两盒"_qs, false}};

    TodoTask chores = task(u"打扫"_qs, u""_qs);
    chores.importance = u"low"_qs;
    chores.urgency = u"low"_qs;
    chores.tags = {u"家"_qs};

    const QList<TodoTask> tasks = {weekly,
                                   done,
                                   task(u"旧任务"_qs, u"p3"_qs),
                                   tiles,
                                   book,
                                   task(u"孤儿任务"_qs, u"p7"_qs),
                                   milk,
                                   task(QString(), std::nullopt),
                                   chores};

    // Archived projects, and projects of missing areas, are left out with their tasks; an archived area
    // is still listed; an area none of whose projects has a task is not.
    const QStringList expected = {
        u"# TODO 导出 · 2026-12-17 09:05"_qs,
        u""_qs,
        u"## 📁 工作"_qs,
        u""_qs,
        u"### 📂 OKR 复盘 _(顺序)_"_qs,
        u"- [ ] 写周报 **Q1** · 📅 明天 · ⏰ 昨天 · #work · #q4"_qs,
        u"  > 第一段"_qs,
        u"  > "_qs,
        u"  > 第二段"_qs,
        u"  - [x] 草稿"_qs,
        u"  - [ ] 发出"_qs,
        u"- [x] 整理材料 📅 12/20"_qs,
        u""_qs,
        u"### 📂 招聘"_qs,
        u"_(无任务)_"_qs,
        u""_qs,
        u"## 📁 生活"_qs,
        u""_qs,
        u"### 📂 装修"_qs,
        u"- [ ] 买瓷砖 📅 "_qs,
        u""_qs,
        u"## 📁 其他"_qs,
        u""_qs,
        u"### 📂 读书"_qs,
        u"- [ ] 读《原子习惯》 #书"_qs,
        u""_qs,
        u"### 📂 散步"_qs,
        u""_qs,
        u"## 📥 收件箱"_qs,
        u""_qs,
        u"- [ ] 买牛奶 📅 今天"_qs,
        u"  - [ ] 两盒"_qs,
        u"- [ ] "_qs,
        u"- [ ] 打扫 **Q4** · #家"_qs,
        u""_qs,
    };
    // The empty last element of `expected` stands for the newline that ends the text.
    EXPECT_EQ(TaskMarkdownExporter::exportMarkdown(tasks, projects, areas, now).split(u'\n'), expected);
}

TEST_F(TaskMarkdownExport, WithoutTasksOnlyTheTitleLineAndAnEmptyLine)
{
    const QList<Area> areas = {area(u"a1"_qs, u"工作"_qs)};
    const QList<Project> projects = {project(u"p1"_qs, u"OKR"_qs, u"a1"_qs), project(u"p2"_qs, u"读书"_qs, {})};
    EXPECT_EQ(TaskMarkdownExporter::exportMarkdown({}, projects, areas, now), u"# TODO 导出 · 2026-12-17 09:05\n"_qs);
}

TEST_F(TaskMarkdownExport, TimesAndFileNameAreReadInTheDeviceZone)
{
    // 16:30 UTC on 4 March is already 5 March in Shanghai.
    const QDateTime lateEvening(QDate(2027, 3, 4), QTime(16, 30), Qt::UTC);
    EXPECT_EQ(TaskMarkdownExporter::suggestedFilename(lateEvening), u"todo-export-2027-03-05.md"_qs);
    EXPECT_TRUE(
        TaskMarkdownExporter::exportMarkdown({}, {}, {}, lateEvening).startsWith(u"# TODO 导出 · 2027-03-05 00:30"_qs));

    // The inner scope now decides: the same instant is 11:30 on 4 March in New York.
    const test::DeviceZoneScope newYork("America/New_York");
    EXPECT_EQ(TaskMarkdownExporter::suggestedFilename(lateEvening), u"todo-export-2027-03-04.md"_qs);
}
