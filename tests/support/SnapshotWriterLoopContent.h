#pragma once

#include "sync/LumoraSnapshot.h"

namespace lumora {

// Snapshot `number` of the crash test: its version is the number and its task count and last title
// follow from it, so that a reader can tell a whole snapshot from a torn or mixed one.
inline qsizetype numberedTaskCount(qint64 number)
{
    return 2000 + number % 700;
}

inline LumoraSnapshot numberedSnapshot(qint64 number)
{
    LumoraSnapshot snapshot;
    snapshot.data.version = QString::number(number);
    const qsizetype count = numberedTaskCount(number);
    snapshot.data.tasks.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        TodoTask task;
        task.id = u"t"_qs + QString::number(i);
        task.title = u"第 "_qs + QString::number(number) + u" 版的任务 "_qs + QString::number(i);
        task.tags = {u"快照"_qs};
        snapshot.data.tasks.append(std::move(task));
    }
    snapshot.savedAt = QDateTime::currentDateTimeUtc();
    return snapshot;
}

} // namespace lumora
