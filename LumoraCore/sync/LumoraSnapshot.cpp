#include "sync/LumoraSnapshot.h"

#include "util/DateUtils.h"

namespace lumora {

std::optional<LumoraSnapshot> LumoraSnapshot::fromJson(JsonView json, DecoderStyle style)
{
    const JsonReader r(json, style);
    if (!r.isObject())
        return std::nullopt;
    LumoraSnapshot snapshot;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    snapshot.data = r.value<LumoraData>("data", LumoraData{});
    // The document itself does not write this mark; the snapshot keeps it so that a restart cannot
    // forget that the server's copy was read incompletely.
    snapshot.data.rejectedList = snapshot.data.rejectedList || r.value<bool>("rejectedList", false);
    snapshot.dirty = r.value<bool>("dirty", false);
    snapshot.savedAt = DateUtils::parseISOWholeSeconds(r.optional<QString>("savedAt")).value_or(now);
    snapshot.lastError = r.optional<QString>("lastError");
    // The queued edits exist nowhere else: a queue that does not read whole makes the whole file
    // unreadable, so that it is kept aside rather than overwritten without them.
    if (const JsonView pending = r.find("pending"); !pending.isNull()) {
        std::optional<PendingQueue> queue = PendingQueue::fromJson(pending, style);
        if (!queue)
            return std::nullopt;
        snapshot.pending = std::move(*queue);
    }
    return snapshot;
}

void LumoraSnapshot::toJson(JsonWriter &w) const
{
    w.startObject();
    w.field("data", data);
    if (data.rejectedList)
        w.field("rejectedList", true);
    w.field("dirty", dirty);
    w.field("savedAt", DateUtils::toISOWholeSeconds(savedAt));
    w.field("lastError", lastError);
    w.field("pending", pending);
    w.endObject();
}

} // namespace lumora
