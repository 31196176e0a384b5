/*
 * Tests how family members are displayed, edited and saved. The card and editor tests run without
 * a server: they build row content for a fixed date, or read the body the editor would send. The
 * saving tests sign in to a demo server, open an editor through the root model, save, and compare
 * the recorded request with the members the root holds after its reload. A finished save raises
 * the root's mutation token and starts that reload, so each successful save is followed by a wait
 * for the root to become idle.
 */
#include "InsuranceMembers.h"
#include "InsuranceMemberEditViewModel.h"

#include "Store.h"
#include "support/InsuranceDemoServer.h"
#include "support/TestApp.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <gmock/gmock.h>

using namespace lumora;
using namespace lumora::test;
using ::testing::ElementsAre;

namespace {

// name only labels failure messages; the strings after member are the texts expected on the card.
struct MemberCase {
    const char *name;
    InsuranceMember member;
    QString relation;
    QString color;
    QString birthDate;
    QString age;
    QString policies;
    QString notes;
};

class MemberCards : public ::testing::TestWithParam<MemberCase> {};

TEST_P(MemberCards, ShowRelationAgeAndPolicyCount)
{
    const MemberCase &c = GetParam();
    // Two policies belong to m1 and one to m9, so the count must be taken by member id: 2 for the
    // first case and 0 for the others.
    const QList<InsurancePolicy> policies{{.id = u"p1"_qs, .memberId = u"m1"_qs},
                                          {.id = u"p2"_qs, .memberId = u"m1"_qs},
                                          {.id = u"p3"_qs, .memberId = u"m9"_qs}};
    // A fixed date keeps the ages stable. From 1990-05-01 to 2026-12-26 is 36 years, and a birth
    // date of 2027-06-01 gives -1, the difference of the years, although it is less than a year
    // away.
    const QDateTime now(QDate(2026, 12, 26), QTime(10, 0));
    const InsuranceMemberRowContent card = InsuranceMemberRowContent::make(c.member, policies, now);
    EXPECT_EQ(card.relationLabel, c.relation) << c.name;
    EXPECT_EQ(card.relationColor, c.color) << c.name;
    EXPECT_EQ(card.birthDate, c.birthDate) << c.name;
    EXPECT_EQ(card.ageText, c.age) << c.name;
    EXPECT_EQ(card.policyCountText, c.policies) << c.name;
    EXPECT_EQ(card.notes, c.notes) << c.name;
}

// An unknown relation is displayed as stored, with a colour of its own, and a birth date that
// cannot be read is displayed unchanged but without an age. A label from the server replaces the
// built-in one. Cases are named by index because their descriptions contain spaces, which test
// names may not.
INSTANTIATE_TEST_SUITE_P(
    Cases, MemberCards,
    ::testing::Values(MemberCase{"a full member",
                                 {.id = u"m1"_qs,
                                  .name = u"张伟"_qs,
                                  .relation = u"self"_qs,
                                  .birthDate = u"1990-05-01"_qs,
                                  .notes = u"对青霉素过敏"_qs},
                                 u"本人"_qs,
                                 u"#F26949"_qs,
                                 u"1990-05-01"_qs,
                                 u"36 岁"_qs,
                                 u"2 张保单"_qs,
                                 u"对青霉素过敏"_qs},
                      MemberCase{
                          "a birth day to come",
                          {.id = u"m2"_qs, .relation = u"child"_qs, .birthDate = u"2027-06-01"_qs, .notes = QString()},
                          u"孩子"_qs,
                          u"#5A9B6E"_qs,
                          u"2027-06-01"_qs,
                          u"-1 岁"_qs,
                          u"0 张保单"_qs,
                          QString()},
                      MemberCase{"a stored text that is no day",
                                 {.id = u"m3"_qs, .relation = u"cousin"_qs, .birthDate = u"05/01/1990"_qs},
                                 u"cousin"_qs,
                                 u"#CBBFD9"_qs,
                                 u"05/01/1990"_qs,
                                 QString(),
                                 u"0 张保单"_qs,
                                 QString()},
                      MemberCase{"the server's label wins",
                                 {.id = u"m4"_qs, .relation = u"parent"_qs, .relationLabel = u"妈妈"_qs},
                                 u"妈妈"_qs,
                                 u"#8E8E93"_qs,
                                 QString(),
                                 QString(),
                                 u"0 张保单"_qs,
                                 QString()}),
    [](const auto &info) { return std::to_string(info.index); });

// Joins value and label so that one comparison covers both and the order; an option with an empty
// value reads "=未指定".
QStringList options(const QList<InsuranceOption> &list)
{
    QStringList texts;
    for (const InsuranceOption &option : list)
        texts.append(option.value + u'=' + option.label);
    return texts;
}

TEST(InsuranceMemberEditor, OptionsAndTheStartOfANewMember)
{
    EXPECT_THAT(options(insuranceRelationOptions()),
                ElementsAre(u"self=本人"_qs, u"spouse=配偶"_qs, u"child=孩子"_qs, u"parent=父母"_qs, u"other=其他"_qs));
    EXPECT_THAT(options(insuranceGenderOptions()),
                ElementsAre(u"=未指定"_qs, u"male=男"_qs, u"female=女"_qs, u"other=其他"_qs));
    // The root is declared before the editor that points to it and so outlives it. Without a
    // member the editor starts as a creation, with the relation "other" and no name, and therefore
    // cannot save yet.
    InsuranceRootViewModel root;
    InsuranceMemberEditViewModel editor(std::nullopt, &root);
    EXPECT_EQ(editor.title(), u"添加家庭成员"_qs);
    EXPECT_EQ(editor.relation(), u"other"_qs);
    EXPECT_EQ(editor.gender(), QString());
    EXPECT_FALSE(editor.birthDate());
    EXPECT_FALSE(editor.canSave());
}

struct NameCase {
    QString name;
    bool enabled;
    QString sent; // empty: a save sends nothing
};

class MemberNames : public ::testing::TestWithParam<NameCase> {};

// The button ignores spaces, tabs and U+3000 but counts a line break as content, while the body
// drops line breaks too. So "\n小明\n" enables the button and is sent as "小明".
TEST_P(MemberNames, TheButtonTrimsBlanksTheSaveAllWhiteSpace)
{
    InsuranceRootViewModel root;
    InsuranceMemberEditViewModel editor(std::nullopt, &root);
    editor.setName(GetParam().name);
    EXPECT_EQ(editor.canSave(), GetParam().enabled);
    // With no expected name only the button is checked.
    if (!GetParam().sent.isEmpty()) {
        EXPECT_EQ(editor.createBody().value(u"name"_qs).toString(), GetParam().sent);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MemberNames,
                         ::testing::Values(NameCase{u"  名 "_qs, true, u"名"_qs}, NameCase{u" \t\u3000"_qs, false, {}},
                                           NameCase{u"\n\n"_qs, true, {}}, NameCase{u"\n小明\n"_qs, true, u"小明"_qs}));

// Neither "cousin" nor the gender "男" is among the offered values, yet both must return as they
// came, or saving another field would overwrite them. The notes are trimmed on the way out.
TEST(InsuranceMemberEditor, StartValuesAreTakenOnceAndUnknownValuesGoBackUnchanged)
{
    InsuranceRootViewModel root;
    const InsuranceMember member{.id = u"m1"_qs,
                                 .name = u"张伟"_qs,
                                 .relation = u"cousin"_qs,
                                 .birthDate = u"1990-05-01"_qs,
                                 .gender = u"男"_qs,
                                 .notes = u" 过敏 "_qs};
    InsuranceMemberEditViewModel editor(member, &root);
    EXPECT_EQ(editor.title(), u"编辑成员"_qs);
    EXPECT_EQ(editor.birthDate(), QDate(1990, 5, 1));
    const QVariantMap patch = editor.updatePatch();
    EXPECT_EQ(patch.value(u"relation"_qs).toString(), u"cousin"_qs);
    EXPECT_EQ(patch.value(u"gender"_qs).toString(), u"男"_qs);
    EXPECT_EQ(patch.value(u"birth_date"_qs).toString(), u"1990-05-01"_qs);
    EXPECT_EQ(patch.value(u"notes"_qs).toString(), u"过敏"_qs);
    EXPECT_EQ(patch.size(), 5);
}

// Against the stand-in server; the member 李娜 was stored by another client with the birth date
// "05/01/1990".
class InsuranceMemberSaving : public ::testing::Test {
protected:
    // The requests made by signing in and loading are cleared, so the recorded ones come from the
    // test alone.
    void SetUp() override
    {
        state = home.signIn(demo);
        root.setAppState(state.get());
        QCoro::waitFor(root.reloadNow());
        demo.server().clearRequests();
    }

    // The last request with this method wins; with none the result is an empty object.
    QJsonObject lastBody(const QByteArray &method)
    {
        QJsonObject body;
        for (const devserver::RecordedRequest &request : demo.server().requests()) {
            if (request.method == method)
                body = QJsonDocument::fromJson(request.body).object();
        }
        return body;
    }

    // The id must exist, since the search result is dereferenced directly. The tests look a member
    // up again after a reload, because the reference points into the root's list.
    const InsuranceMember &member(const QString &id) const
    {
        return *std::find_if(root.members().cbegin(), root.members().cend(),
                             [&](const InsuranceMember &m) { return m.id == id; });
    }

    // Waits up to ten seconds for the root to be idle. The reload has to be under way already, as
    // an idle root passes at once.
    bool waitForReload()
    {
        return QTest::qWaitFor([&] { return !root.isLoading(); }, 10000);
    }

    // Arrays and objects are copied when read from the store, so the changed member goes back into
    // the array and the array back into the store. Static, because it is handed to the server's
    // constructor as a plain function.
    static void storeOddBirthDate(devserver::Store &store)
    {
        QJsonArray members = store.array(u"insurance.members"_qs);
        QJsonObject li = members[1].toObject();
        li.insert(u"birth_date"_qs, u"05/01/1990"_qs);
        members[1] = li;
        store.setValue(u"insurance.members"_qs, members);
    }

    InsuranceDemoServer demo{QDate::currentDate(), storeOddBirthDate};
    InsuranceDemoHome home;
    std::unique_ptr<AppState> state;
    InsuranceRootViewModel root;
};

TEST_F(InsuranceMemberSaving, ACreationSendsOnlyPresentKeysAndCannotBeRepeatedUnchanged)
{
    root.addMember();
    InsuranceMemberEditViewModel *editor = root.memberEditor();
    ASSERT_NE(editor, nullptr);
    editor->setName(u"  名 "_qs);
    // White space alone counts as no notes, so a creation leaves the key out, just like the gender
    // and birth date that were never set.
    editor->setNotes(u" \n "_qs);
    QCoro::waitFor(editor->save());
    EXPECT_EQ(lastBody("POST"), (QJsonObject{{u"name"_qs, u"名"_qs}, {u"relation"_qs, u"other"_qs}}));
    EXPECT_EQ(root.mutationToken(), 1);
    // The root learns of the save while the sheet is still open. Saving stays disabled until a
    // value changes, which prevents a second identical member; setting the gender enables it
    // again.
    EXPECT_TRUE(root.hasSheet());
    EXPECT_FALSE(editor->canSave());
    editor->setGender(u"female"_qs);
    EXPECT_TRUE(editor->canSave());
    ASSERT_TRUE(waitForReload());
    EXPECT_EQ(root.members().size(), 5);
}

// Unlike a creation, an update names all five fields and sends null for the emptied ones. Leaving
// them out would not tell the server to clear them.
TEST_F(InsuranceMemberSaving, AnUpdateSendsFiveKeysWithNulls)
{
    root.editMember(member(u"mem_DEMO0003"_qs));
    InsuranceMemberEditViewModel *editor = root.memberEditor();
    ASSERT_NE(editor, nullptr);
    editor->setBirthDate(std::nullopt);
    editor->setGender(QString());
    editor->setNotes(u"  "_qs);
    QCoro::waitFor(editor->save());
    EXPECT_EQ(lastBody("PUT"), (QJsonObject{{u"name"_qs, u"张小宇"_qs},
                                            {u"relation"_qs, u"child"_qs},
                                            {u"birth_date"_qs, QJsonValue::Null},
                                            {u"gender"_qs, QJsonValue::Null},
                                            {u"notes"_qs, QJsonValue::Null}}));
    ASSERT_TRUE(waitForReload());
    EXPECT_FALSE(member(u"mem_DEMO0003"_qs).birthDate);
}

TEST_F(InsuranceMemberSaving, AnUntouchedBirthDateTheFieldCannotShowIsKept)
{
    ASSERT_EQ(member(u"mem_DEMO0002"_qs).birthDate, u"05/01/1990"_qs);
    root.editMember(member(u"mem_DEMO0002"_qs));
    InsuranceMemberEditViewModel *editor = root.memberEditor();
    // The stored text is no date the editor can read, so the field is empty. Since it was not
    // touched, the update omits birth_date and the server keeps the old text.
    EXPECT_FALSE(editor->birthDate());
    editor->setName(u"李娜娜"_qs);
    QCoro::waitFor(editor->save());
    EXPECT_FALSE(lastBody("PUT").contains(u"birth_date"_qs));
    ASSERT_TRUE(waitForReload());
    EXPECT_EQ(member(u"mem_DEMO0002"_qs).birthDate, u"05/01/1990"_qs);
    EXPECT_EQ(member(u"mem_DEMO0002"_qs).name, u"李娜娜"_qs);

    // Chosen, then cleared: the user asked for no date.
    root.dismissSheet();
    root.editMember(member(u"mem_DEMO0002"_qs));
    editor = root.memberEditor();
    // The value ends as empty as it began, but it has been touched, so null is sent this time
    // instead of leaving the key out.
    editor->setBirthDate(QDate(1990, 5, 1));
    editor->setBirthDate(std::nullopt);
    QCoro::waitFor(editor->save());
    EXPECT_EQ(lastBody("PUT").value(u"birth_date"_qs), QJsonValue(QJsonValue::Null));
    ASSERT_TRUE(waitForReload());
}

TEST_F(InsuranceMemberSaving, AFailedSaveKeepsEveryValueAndTheNextSaveClearsTheLine)
{
    root.addMember();
    InsuranceMemberEditViewModel *editor = root.memberEditor();
    editor->setName(u"小明"_qs);
    editor->setBirthDate(QDate(1990, 5, 1));
    // Only one request fails, so the second save below goes through without any change to the
    // form.
    demo.server().failNext(1, 401, R"({"error":"unauthorized"})", u"/api/insurance/members"_qs);
    QCoro::waitFor(editor->save());
    EXPECT_EQ(editor->errorText(), u"保存失败：密码错误或未登录（401）"_qs);
    EXPECT_EQ(editor->name(), u"小明"_qs);
    EXPECT_TRUE(editor->canSave());
    EXPECT_EQ(root.mutationToken(), 0);
    // A 401 while saving is reported in the editor and does not sign the user out.
    EXPECT_TRUE(state->isAuthenticated());

    QCoro::waitFor(editor->save());
    EXPECT_TRUE(editor->errorText().isEmpty());
    EXPECT_EQ(lastBody("POST").value(u"birth_date"_qs).toString(), u"1990-05-01"_qs);
    ASSERT_TRUE(waitForReload());
}

TEST_F(InsuranceMemberSaving, ASaveThatEndsAfterTheSheetClosedStillTellsTheTab)
{
    root.addMember();
    // A guarded pointer turns null when the editor is deleted, which lets the test observe its end
    // without owning it.
    QPointer<InsuranceMemberEditViewModel> editor = root.memberEditor();
    editor->setName(u"小明"_qs);
    // The delay keeps the request open while the sheet is closed; startSave returns without
    // waiting for it.
    demo.server().delayNext(1, 300, u"/api/insurance/members"_qs);
    editor->startSave();
    EXPECT_TRUE(editor->saving());
    root.dismissSheet();
    // The root lets go of the editor at once, but the object has to live until its save ends. The
    // token then reaches 1, and only after that does the test expect the editor to be gone.
    EXPECT_EQ(root.memberEditor(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return root.mutationToken() == 1; }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor.isNull(); }, 5000));
    ASSERT_TRUE(waitForReload());
}

} // namespace
