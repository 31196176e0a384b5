/*
 * Reads and writes the whole document through its field tables, and answers lookups and filters
 * over its lists. Decoding runs in two passes: the tolerant decoder fills the lists, then the same
 * JSON is walked again to notice any list that was lost on the way, which sets rejectedList. The
 * lookups and filters scan a list from its start on each call and return copies, so changing a
 * result does not change the document.
 */
#include "model/LumoraData.h"

#include "util/DateUtils.h"
#include "json/RecordFields.h"

#include <algorithm>

namespace lumora {

namespace {

constexpr auto metaFields = std::tuple{
    field("createdAt", &LumoraData::Meta::createdAt),
    field("updatedAt", &LumoraData::Meta::updatedAt),
    field("encryption", &LumoraData::Meta::encryption),
};

// The list keys are spelled again in anyListRejected(), so a list added or renamed here has to be
// changed there as well. rejectedList is not in the table and is therefore neither encoded nor
// hashed.
constexpr auto documentFields = std::tuple{
    field("version", &LumoraData::version),   field("meta", &LumoraData::meta),
    field("areas", &LumoraData::areas),       field("projects", &LumoraData::projects),
    field("tasks", &LumoraData::tasks),       field("categories", &LumoraData::categories),
    field("accounts", &LumoraData::accounts), field("transactions", &LumoraData::transactions),
    field("budgets", &LumoraData::budgets),
};

// A list decodes either whole or not at all, so it was rejected exactly when the JSON held
// something under its key that did not come through element for element.
bool rejected(JsonView list, qsizetype decodedSize)
{
    // An array of 3 elements that decoded to 0 records was rejected, and so was a text where a
    // list belongs. An empty array matches its 0 records and passes, as does a null view.
    return !list.isNull() && !(list.isArray() && list.size() == decodedSize);
}

bool anyListRejected(const JsonReader &document, const LumoraData &data)
{
    if (rejected(document.find("areas"), data.areas.size()) ||
        rejected(document.find("projects"), data.projects.size()) ||
        rejected(document.find("categories"), data.categories.size()) ||
        rejected(document.find("accounts"), data.accounts.size()) ||
        rejected(document.find("transactions"), data.transactions.size()) ||
        rejected(document.find("budgets"), data.budgets.size()))
        return true;
    const JsonView tasks = document.find("tasks");
    // This check has to come before the loop below, which pairs JSON elements with decoded tasks
    // by position; with unequal sizes the index could run past the end of data.tasks.
    if (rejected(tasks, data.tasks.size()))
        return true;
    qsizetype i = 0;
    for (const JsonView element : tasks.elements()) {
        const JsonReader task(element, document.style());
        const TodoTask &decoded = data.tasks[i++];
        // The lists inside a task can be lost while the task itself comes through, so the size of
        // the task list alone would not show it.
        if (rejected(task.find("checklist"), decoded.checklist.size()) ||
            rejected(task.find("tags"), decoded.tags.size()))
            return true;
    }
    return false;
}

// An absent id finds nothing without a scan. If several records share an id, the first in document
// order is returned.
template <typename Record>
std::optional<Record> findById(const QList<Record> &records, const std::optional<QString> &id)
{
    if (!id)
        return std::nullopt;
    const auto found = std::find_if(records.cbegin(), records.cend(), [&](const Record &r) { return r.id == *id; });
    if (found == records.cend())
        return std::nullopt;
    return *found;
}

// The kept records stay in document order.
template <typename Record, typename Predicate> QList<Record> filtered(const QList<Record> &records, Predicate keep)
{
    QList<Record> result;
    std::copy_if(records.cbegin(), records.cend(), std::back_inserter(result), keep);
    return result;
}

} // namespace

size_t qHash(const LumoraData::Meta &record, size_t seed)
{
    return hashFields(record, metaFields, seed);
}

size_t qHash(const LumoraData &record, size_t seed)
{
    return hashFields(record, documentFields, seed);
}

std::optional<LumoraData::Meta> LumoraData::Meta::fromJson(JsonView json, DecoderStyle style)
{
    return decodeStrict<Meta>(json, style, metaFields);
}
void LumoraData::Meta::toJson(JsonWriter &writer) const
{
    encodeFields(writer, *this, metaFields);
}

std::optional<LumoraData> LumoraData::fromJson(JsonView json, DecoderStyle style)
{
    std::optional<LumoraData> data = decodeTolerant<LumoraData>(json, style, documentFields);
    // The check needs the decoded sizes beside the original JSON, so it can only be made here,
    // while both are at hand.
    if (data)
        data->rejectedList = anyListRejected(JsonReader(json, style), *data);
    return data;
}

void LumoraData::toJson(JsonWriter &writer) const
{
    encodeFields(writer, *this, documentFields);
}

void LumoraData::touch(const QDateTime &now)
{
    // Starts from the existing meta so that createdAt and encryption survive the stamp. A document
    // without meta gets a default one in which only updatedAt is filled in here.
    Meta stamped = meta.value_or(Meta{});
    stamped.updatedAt = DateUtils::toISO(now);
    meta = std::move(stamped);
}

std::optional<Area> LumoraData::area(const std::optional<QString> &id) const
{
    return findById(areas, id);
}
std::optional<Project> LumoraData::project(const std::optional<QString> &id) const
{
    return findById(projects, id);
}
std::optional<TodoTask> LumoraData::task(const std::optional<QString> &id) const
{
    return findById(tasks, id);
}
std::optional<FinanceCategory> LumoraData::category(const std::optional<QString> &id) const
{
    return findById(categories, id);
}
std::optional<Account> LumoraData::account(const std::optional<QString> &id) const
{
    return findById(accounts, id);
}

QList<Area> LumoraData::activeAreas() const
{
    return filtered(areas, [](const Area &a) { return !a.archived; });
}

QList<Project> LumoraData::activeProjects() const
{
    return filtered(projects, [](const Project &p) { return !p.archived; });
}

// Only the project's own archived flag counts: the area is not looked up, so active projects of an
// archived area are still returned.
QList<Project> LumoraData::projectsInArea(const QString &areaId) const
{
    return filtered(projects, [&](const Project &p) { return !p.archived && p.areaId == areaId; });
}

// Tasks are picked by project alone, whatever their state, and an id that no task refers to gives
// an empty list.
QList<TodoTask> LumoraData::tasksInProject(const QString &projectId) const
{
    return filtered(tasks, [&](const TodoTask &t) { return t.projectId == projectId; });
}

} // namespace lumora
