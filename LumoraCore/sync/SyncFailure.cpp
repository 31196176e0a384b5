/*
 * Reduces a caught exception to one value, from which the later checks decide whether a write is
 * done, hopeless or worth repeating. Only an answer of the server brings a status and a message,
 * so those checks find nothing to match in the engine's own failures, which count through the
 * unsendable flag instead.
 */
#include "sync/SyncFailure.h"

#include "api/APIError.h"
#include "api/BodyEncodingError.h"

namespace lumora {

namespace {

SyncFailure ownFailure(QString text, bool unsendable = false)
{
    return {std::move(text), false, std::nullopt, QString(), unsendable, 0};
}

} // namespace

SyncFailure SyncFailure::from(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const APIError &e) {
        return {e.errorDescription(), e.isUnauthorized(), e.status(), e.message(), false, e.sends()};
    } catch (const BodyEncodingError &e) {
        return ownFailure(e.description(), true);
    } catch (const SyncError &e) {
        // Must stand before std::exception, its base, which would lose the final flag; a final
        // error becomes unsendable, so settles() accepts it.
        return ownFailure(e.text(), e.isFinal());
    } catch (const std::exception &e) {
        return ownFailure(QString::fromUtf8(e.what()));
    } catch (...) {
    }
    return ownFailure(QStringLiteral("未知错误"));
}

bool SyncFailure::settles(HTTPMethod method) const
{
    if (unsendable || namesExisting())
        return true;
    // A replayed POST that meets 404 stays unsettled.
    return isGone() && (method == HTTPMethod::Delete || method == HTTPMethod::Put);
}

bool SyncFailure::settlesRepeat(HTTPMethod method, bool createOfOwnId) const
{
    if (createOfOwnId && namesExisting())
        return true;
    return method == HTTPMethod::Delete && isGone();
}

bool SyncFailure::namesExisting() const
{
    const QString lowered = message.toLower();
    return lowered.contains(u"unique") || lowered.contains(u"already exists") || lowered.contains(u"constraint");
}

bool SyncFailure::isGone() const
{
    // An absent status equals neither number, so a request without an answer is never gone.
    return status == 404 || status == 410;
}

bool SyncFailure::refusedForGood() const
{
    if (unauthorized || !status || *status < 400 || *status > 499)
        return false;
    // So 422 is final, while 408, 429 and 503 are not.
    return *status != 408 && *status != 429;
}

QString pushRefusedText()
{
    return QStringLiteral("服务器上的数据有部分未能读取，为免覆盖服务器上的数据，这次没有上传整份数据");
}

QString unaddressableRecordText()
{
    return QStringLiteral("这条记录的编号不能用作地址，这次修改只保存在本机");
}

QString unsyncedRecordText()
{
    return QStringLiteral("这条记录还没有同步到服务器，这次修改只保存在本机");
}

} // namespace lumora
