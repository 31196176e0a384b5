/*
 * Exercises InMemorySecureStore through save, load and remove, each run to its end with
 * QCoro::waitFor. storedBytes and setStoredBytes reach the raw bytes beneath, which lets the tests
 * pin the encoding and hand load content that is not valid text. In both directions, std::nullopt
 * stands for having no password.
 */
#include "Services/InMemorySecureStore.h"

#include <QCoroTask>

#include <gtest/gtest.h>

using namespace lumora;

namespace {

std::optional<QString> load(SecureStore &store)
{
    return QCoro::waitFor(store.load());
}

TEST(InMemorySecureStore, KeepsThePasswordAsItsUtf8Bytes)
{
    InMemorySecureStore store;
    QCoro::waitFor(store.save(u" pässwörd 密码 "_qs));
    // "ä" has to be stored as c3 a4 and "密" as e5 af 86, with the outer blanks untouched.
    EXPECT_EQ(store.storedBytes(), QByteArray(" p\xc3\xa4ssw\xc3\xb6rd \xe5\xaf\x86\xe7\xa0\x81 "));
    EXPECT_EQ(load(store), u" pässwörd 密码 "_qs); // blanks are kept, byte for byte
}

TEST(InMemorySecureStore, ASecondSaveReplacesTheFirst)
{
    InMemorySecureStore store;
    QCoro::waitFor(store.save(u"first"_qs));
    QCoro::waitFor(store.save(u"second"_qs));
    EXPECT_EQ(load(store), u"second"_qs);
}

TEST(InMemorySecureStore, SavingAnEmptyPasswordKeepsTheStoredOne)
{
    InMemorySecureStore store;
    QCoro::waitFor(store.save(u"kept"_qs));
    // An empty save is ignored rather than taken as a removal; only remove() clears the item here.
    QCoro::waitFor(store.save(QString()));
    EXPECT_EQ(load(store), u"kept"_qs);
}

TEST(InMemorySecureStore, NothingIsLoadedAfterRemove)
{
    InMemorySecureStore store;
    QCoro::waitFor(store.remove()); // nothing stored: nothing happens
    QCoro::waitFor(store.save(u"gone"_qs));
    QCoro::waitFor(store.remove());
    EXPECT_EQ(load(store), std::nullopt);
    EXPECT_EQ(store.storedBytes(), std::nullopt);
}

TEST(InMemorySecureStore, AnEmptyOrUndecodableItemLoadsAsNothing)
{
    InMemorySecureStore store;
    store.setStoredBytes(QByteArray());
    EXPECT_EQ(load(store), std::nullopt);
    // The bytes ff and fe never occur in UTF-8, so the whole item is dropped, readable tail
    // included.
    store.setStoredBytes(QByteArray("\xff\xfe pw"));
    EXPECT_EQ(load(store), std::nullopt);
    store.setStoredBytes(QByteArray("\xe5\xaf")); // cut in the middle of a character
    EXPECT_EQ(load(store), std::nullopt);
}

} // namespace
