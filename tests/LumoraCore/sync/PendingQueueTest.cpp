/*
 * Covers the queue of writes waiting to be replayed: when enqueue refuses a repeat, how remove
 * works by id, and how the queue survives a trip through JSON. write() builds an operation from
 * short texts and readQueue() parses a queue that may be refused; the tests combine the two. The
 * last test is apart from the queue and compares the outcomes of a replay.
 */
#include "SyncTestSupport.h"

#include "sync/PendingQueue.h"

using namespace lumora;
using namespace lumora::testing;

namespace {

// Without a body text the operation has no body at all, which differs from passing "{}", an empty
// object.
PendingOperation write(HTTPMethod method, const char *path, const char *body = nullptr)
{
    std::optional<JSONValue> tree;
    if (body)
        tree = JSONValue(object(body));
    return PendingOperation::make(method, QString::fromLatin1(path), tree);
}

// Returns nothing when the text is refused as a queue.
std::optional<PendingQueue> readQueue(const char *json)
{
    return decodeRecord<PendingQueue>(QByteArrayView(json), DecoderStyle::Plain);
}

struct DuplicateCase {
    std::vector<PendingOperation> writes;
    // How many writes must remain once all were enqueued in order.
    qsizetype queued;
};

class DuplicateRule : public ::testing::TestWithParam<DuplicateCase> {};

TEST_P(DuplicateRule, DropsOnlyARepeatOfTheNewestWrite)
{
    PendingQueue queue;
    for (const PendingOperation &operation : GetParam().writes)
        queue.enqueue(operation);
    EXPECT_EQ(queue.count(), GetParam().queued);
}

const auto put = HTTPMethod::Put;
const auto post = HTTPMethod::Post;

// Two writes are repeats when method, path and body all match. The path is compared literally, so
// a trailing slash makes another write. The body is compared by value: 1 equals 1.0 and the order
// of keys does not count, but no body differs from {}.
INSTANTIATE_TEST_SUITE_P(
    , DuplicateRule,
    ::testing::Values(
        DuplicateCase{
            {write(put, "/api/tasks/t1", R"({"done":true})"), write(put, "/api/tasks/t1", R"({"done":true})")}, 1},
        // A, B, A: the second A must still be replayed after B.
        DuplicateCase{{write(put, "/api/tasks/t1", R"({"evening":true})"),
                       write(put, "/api/tasks/t1", R"({"evening":false})"),
                       write(put, "/api/tasks/t1", R"({"evening":true})")},
                      3},
        DuplicateCase{{write(post, "/api/areas", R"({"id":"a"})"), write(put, "/api/areas", R"({"id":"a"})")}, 2},
        DuplicateCase{{write(HTTPMethod::Delete, "/api/tasks/t1"), write(HTTPMethod::Delete, "/api/tasks/t1", "{}")},
                      2},
        DuplicateCase{{write(HTTPMethod::Delete, "/api/areas"), write(HTTPMethod::Delete, "/api/areas/")}, 2},
        // Kinds count: a text that reads like a flag or a number is another value.
        DuplicateCase{{write(put, "/api/x", R"({"v":"true"})"), write(put, "/api/x", R"({"v":true})")}, 2},
        DuplicateCase{{write(put, "/api/x", R"({"v":"1.0"})"), write(put, "/api/x", R"({"v":1})")}, 2},
        DuplicateCase{{write(put, "/api/x", R"({"v":1})"), write(put, "/api/x", R"({"v":1.0})")}, 1},
        DuplicateCase{{write(put, "/api/x", R"({"a":1,"b":2})"), write(put, "/api/x", R"({"b":2,"a":1})")}, 1}));

TEST(PendingQueue, KeepsTheFirstOfTwoEqualWrites)
{
    PendingQueue queue;
    const PendingOperation first = write(put, "/api/tasks/t1", R"({"done":true})");
    EXPECT_TRUE(queue.enqueue(first));
    // The repeat was made separately and has its own id, so ids play no part in the match; the
    // queue must keep the first one's.
    EXPECT_FALSE(queue.enqueue(write(put, "/api/tasks/t1", R"({"done":true})")));
    ASSERT_EQ(queue.count(), 1);
    EXPECT_EQ(queue.operations()[0].id, first.id);
}

TEST(PendingQueue, RemoveTakesEveryOperationWithTheId)
{
    PendingQueue queue;
    PendingOperation a = write(put, "/api/a");
    PendingOperation b = write(put, "/api/b");
    PendingOperation c = write(put, "/api/c");
    c.id = a.id;
    // The list goes in as given, with two operations sharing an id; removing that id must take a
    // and c and leave b.
    queue.setOperations({a, b, c});
    queue.remove(a.id);
    ASSERT_EQ(queue.count(), 1);
    EXPECT_EQ(queue.operations()[0].path, u"/api/b");
    // An unknown id changes nothing.
    queue.remove(u"missing"_qs);
    EXPECT_EQ(queue.count(), 1);
}

TEST(PendingOperation, NewOperationHasAnUpperCaseUuidAndASummary)
{
    const PendingOperation operation = write(put, "/api/tasks/t1");
    // 32 hex digits and 4 hyphens make 36; with the braces QUuid writes by default it would be 38.
    EXPECT_EQ(operation.id.size(), 36);
    EXPECT_EQ(operation.id, operation.id.toUpper());
    EXPECT_EQ(operation.summary(), u"PUT /api/tasks/t1");
    EXPECT_FALSE(operation.body);
}

TEST(PendingOperation, RoundTripsThroughJson)
{
    PendingQueue queue;
    // The body holds values that are easily lost or changed on the way: an empty text, an empty
    // list, a null and a fraction.
    queue.enqueue(write(post, "/api/tasks", R"({"id":"","tags":[],"importance":null,"n":2.5})"));
    queue.enqueue(write(HTTPMethod::Delete, "/api/tasks/t1"));
    const QByteArray json = encodeJson(queue);
    EXPECT_FALSE(json.contains("\"body\":null")); // a write without a body has no "body" key
    const std::optional<PendingQueue> read = readQueue(json.constData());
    ASSERT_TRUE(read);
    ASSERT_EQ(read->count(), 2);
    for (qsizetype i = 0; i < 2; ++i) {
        EXPECT_EQ(read->operations()[i].id, queue.operations()[i].id);
        EXPECT_EQ(read->operations()[i].summary(), queue.operations()[i].summary());
        EXPECT_EQ(jsonText(read->operations()[i].body), jsonText(queue.operations()[i].body));
        // A time with a fraction of a second does not read back, so this equality needs createdAt
        // to hold whole seconds from the start.
        EXPECT_EQ(read->operations()[i].createdAt, queue.operations()[i].createdAt);
    }
}

// The method, path and body must read as queued; the id and the time may be made afresh.
TEST(PendingOperation, ReadsTheWriteStrictlyAndItsBookkeepingLeniently)
{
    const std::optional<PendingQueue> queue = readQueue(
        R"({"operations":[{"method":"PUT","path":"/api/x","body":null,"createdAt":"2026-03-01T08:30:00.5Z"},
                          {"id":"A","method":"DELETE","path":"/api/y","createdAt":"2026-03-01T08:30:00+08:00"}]})");
    ASSERT_TRUE(queue);
    ASSERT_EQ(queue->count(), 2);
    const PendingOperation &first = queue->operations()[0];
    EXPECT_EQ(first.method, HTTPMethod::Put);
    EXPECT_EQ(first.id.size(), 36);
    EXPECT_FALSE(first.body);
    EXPECT_LE(qAbs(first.createdAt.secsTo(QDateTime::currentDateTimeUtc())), 5); // fraction: unreadable
    const PendingOperation &second = queue->operations()[1];
    EXPECT_EQ(second.id, u"A");
    EXPECT_EQ(second.path, u"/api/y");
    // The offset is taken into account: 08:30 at +08:00 is 00:30 UTC.
    EXPECT_EQ(second.createdAt, QDateTime::fromString(u"2026-03-01T00:30:00Z"_qs, Qt::ISODate));

    // Without an id, each reading makes a new one.
    const char *anonymous = R"({"operations":[{"method":"PUT","path":"/api/x"}]})";
    EXPECT_NE(readQueue(anonymous)->operations()[0].id, readQueue(anonymous)->operations()[0].id);

    EXPECT_FALSE(readQueue(R"({"operations":[{"method":"put","path":"/api/x"}]})"));
    EXPECT_FALSE(readQueue(R"({"operations":[{"method":"PUT"}]})"));
}

TEST(PendingQueue, OneElementThatDoesNotReadRefusesTheWholeQueue)
{
    EXPECT_FALSE(readQueue(R"({"operations":[{"method":"PUT","path":"/a"},5]})"));
    // An object in place of the list is refused, as is a bare list in place of the queue object,
    // while an empty list is a valid, empty queue.
    EXPECT_FALSE(readQueue(R"({"operations":{"method":"PUT"}})"));
    EXPECT_FALSE(readQueue("[]"));
    EXPECT_TRUE(readQueue(R"({"operations":[]})")->isEmpty());
}

TEST(ReplayOutcome, EqualsByCaseAndText)
{
    EXPECT_EQ(ReplayOutcome::failed(u"x"_qs), ReplayOutcome::failed(u"x"_qs));
    EXPECT_NE(ReplayOutcome::failed(u"x"_qs), ReplayOutcome::failed(u"y"_qs));
    // The kind takes part in equality, so a write that was applied and one that already had been
    // stay distinct outcomes.
    const ReplayOutcome alreadyApplied{ReplayOutcome::Kind::AlreadyApplied, {}};
    EXPECT_NE(ReplayOutcome::applied(), alreadyApplied);
}

} // namespace
