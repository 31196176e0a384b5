/*
 * Checks that repeated attempts to create a record do not make a second one when the outcome of an
 * earlier send is unknown. A scripted Server supplies the result of each send and reload in turn
 * and counts them. The helper attempt() runs createOnce once and reduces the answer or the error
 * to a text, while an OpenCreates carried from one attempt to the next keeps what is still
 * unsettled.
 */
#include "api/CreateOnce.h"

#include "support/AwaitTask.h"

#include <gtest/gtest.h>

#include <memory>
#include <variant>

using namespace lumora;
using lumora::testing::awaitTask;

namespace {

struct Note {
    qint64 id = 0;
    QString text{};
};

// What the server does with each send and each reload, in turn.
using Sent = std::variant<bool, APIError>;
using Reloaded = std::variant<QList<Note>, APIError>;

struct Server {
    // A bool stands for an answered send, whatever its value; only an APIError makes the send
    // fail.
    QList<Sent> sends;
    QList<Reloaded> reloads;
    int sent = 0;
    int reloaded = 0;
};

QCoro::Task<QString> send(std::shared_ptr<Server> server)
{
    // The counter picks the scripted result and also records the number of calls. Beyond the end
    // of the list a send succeeds, so an unplanned one shows up in the count and not as an error.
    const Sent outcome = server->sends.value(server->sent++, true);
    if (const APIError *error = std::get_if<APIError>(&outcome))
        throw *error;
    co_return u"answered"_qs;
}

QCoro::Task<QList<Note>> reload(std::shared_ptr<Server> server)
{
    const Reloaded outcome = server->reloads.value(server->reloaded++, QList<Note>());
    if (const APIError *error = std::get_if<APIError>(&outcome))
        throw *error;
    co_return std::get<QList<Note>>(outcome);
}

// The answer of one attempt, or its failure's message.
QString attempt(OpenCreates open, std::shared_ptr<Server> server, std::optional<QList<Note>> held)
{
    // The first text is the key under which an unsettled send is kept. The match looks at the text
    // alone, so the older record 1 matches too, and only the held list tells it from a new one.
    // The last function picks out the refusal that means the record already exists.
    CreateCheck<Note> check{u"POST /api/notes 买菜"_qs, std::move(held), [server] { return reload(server); },
                            [](const Note &note) { return note.text == u"买菜"; },
                            [](const APIError &refusal) { return refusal.message() == u"已存在"; }};
    const std::function<QCoro::Task<QString>()> sending = [server] { return send(server); };
    // Named as QString: a builder of the two texts would outlive the number it refers to.
    const std::function<QString(const Note &)> found = [](const Note &note) -> QString {
        return u"found "_qs + QString::number(note.id);
    };
    try {
        // The cases that span several attempts rely on a change made through this copy of open
        // being visible in the test's own object.
        return awaitTask(createOnce(open, std::move(check), sending, found));
    } catch (const APIError &error) {
        return error.message();
    }
}

const APIError unknown = APIError::outcomeUnknown(u"/api/notes"_qs, u"服务器关闭了连接"_qs);
// Must stay below unknown, since namespace variables of one file are initialised in the order they
// are declared.
const QString unknownMessage = unknown.message();
const APIError exists(400, u"已存在"_qs, u"/api/notes"_qs);
const APIError broken(500, u"坏了"_qs, u"/api/notes"_qs);
const QList<Note> older{{1, u"买菜"_qs}, {2, u"洗车"_qs}};

struct CreateCase {
    // Becomes the end of the test's name, so it must be unique and use only letters, digits and
    // underscores.
    const char *name;
    // The records the screen showed before the attempt; nullopt means they are not known, which
    // costs one reload before the send.
    std::optional<QList<Note>> held;
    QList<Sent> sends;
    QList<Reloaded> reloads;
    QStringList outcomes; // of the attempts, in turn
    int sent;
    bool openAtEnd;
};

class CreateOnceCases : public ::testing::TestWithParam<CreateCase> {};

TEST_P(CreateOnceCases, MakeOneRecordAsFarAsTheScreenCanTell)
{
    const CreateCase &c = GetParam();
    OpenCreates open;
    auto server = std::make_shared<Server>(Server{c.sends, c.reloads});
    QStringList outcomes;
    // The number of expected outcomes sets the number of attempts, and all of them share one
    // server and one OpenCreates.
    for (qsizetype i = 0; i < c.outcomes.size(); ++i)
        outcomes.append(attempt(open, server, c.held));
    EXPECT_EQ(outcomes, c.outcomes);
    EXPECT_EQ(server->sent, c.sent);
    // Each scripted reload must be used and no further one made, so a needless look at the server
    // fails the case.
    EXPECT_EQ(server->reloaded, c.reloads.size());
    EXPECT_EQ(open.isOpen(u"POST /api/notes 买菜"_qs), c.openAtEnd);
}

// After an unknown outcome the list is reloaded: record 3 is new and counts as found, while record
// 1 was held before and does not. If that reload fails, the unknown outcome is reported, not the
// reload's error. The next attempt reloads before it sends, and sends nothing if record 4 has
// appeared. An "already exists" refusal leads to a search only while an earlier send is open. Any
// other refusal leaves that earlier send open, because it says nothing about whether the first one
// was saved.
INSTANTIATE_TEST_SUITE_P(
    , CreateOnceCases,
    ::testing::Values(
        CreateCase{"answered", older, {true}, {}, {u"answered"_qs}, 1, false},
        CreateCase{"unknownThenShown",
                   older,
                   {unknown},
                   {QList<Note>{{1, u"买菜"_qs}, {3, u"买菜"_qs}}},
                   {u"found 3"_qs},
                   1,
                   false},
        CreateCase{"unknownAndOnlyTheOlderOne", older, {unknown}, {older}, {unknownMessage}, 1, true},
        CreateCase{"unknownAndTheReloadFails", older, {unknown}, {broken}, {unknownMessage}, 1, true},
        CreateCase{"refused", older, {broken}, {}, {u"坏了"_qs}, 1, false},
        CreateCase{"heldUnknownIsReadFirst", std::nullopt, {true}, {older}, {u"answered"_qs}, 1, false},
        CreateCase{"theNextAttemptFindsALateRecordAndSendsNothing",
                   older,
                   {unknown},
                   {older, QList<Note>{{1, u"买菜"_qs}, {4, u"买菜"_qs}}},
                   {unknownMessage, u"found 4"_qs},
                   1,
                   false},
        CreateCase{"theNextAttemptNotFoundSendsAgain",
                   older,
                   {unknown, true},
                   {older, older},
                   {unknownMessage, u"answered"_qs},
                   2,
                   false},
        CreateCase{"aRefusalThatSaysDoneAfterAnOpenSend",
                   older,
                   {unknown, exists},
                   {older, older, QList<Note>{{1, u"买菜"_qs}, {5, u"买菜"_qs}}},
                   {unknownMessage, u"found 5"_qs},
                   2,
                   false},
        CreateCase{"aRefusalThatSaysDoneWithoutAnOpenSendIsARefusal", older, {exists}, {}, {u"已存在"_qs}, 1, false},
        CreateCase{"anOpenSendRefusedOtherwiseStaysOpen",
                   older,
                   {unknown, broken},
                   {older, older},
                   {unknownMessage, u"坏了"_qs},
                   2,
                   true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(CreateOnce, AFreshShowingForgetsWhatWasOpen)
{
    OpenCreates open;
    auto server = std::make_shared<Server>(Server{{unknown, true}, {older}});
    EXPECT_EQ(attempt(open, server, older), unknownMessage);
    open.clear();
    // With the open send forgotten, this attempt sends at once and the count stays at the first
    // attempt's single reload. Without clear() it would reload first.
    EXPECT_EQ(attempt(open, server, older), u"answered"_qs);
    EXPECT_EQ(server->reloaded, 1) << "nothing is looked for before the send";
}

} // namespace
