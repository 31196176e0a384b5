#pragma once

#include "model/LumoraData.h"
#include "sync/PendingQueue.h"
#include "json/JsonReader.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace lumora {

// The content of the offline snapshot file: the synced document with its sync bookkeeping.
struct LumoraSnapshot {
    LumoraData data;
    bool dirty = false;
    QDateTime savedAt;
    std::optional<QString> lastError;
    PendingQueue pending;

    // Each key is read on its own; an unreadable one takes its default, except "pending", which must
    // read whole when present. Absent when the value is not an object or the pending queue is damaged.
    static std::optional<LumoraSnapshot> fromJson(JsonView json, DecoderStyle style = DecoderStyle::Plain);
    void toJson(JsonWriter &writer) const;
};

} // namespace lumora
