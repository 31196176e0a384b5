/*
 * Builds the failure texts: the constructor composes the description once and keeps it as UTF-8,
 * and failureText() picks the text for an arbitrary exception.
 */
#include "api/APIError.h"

namespace lumora {

// m_what is initialised from errorDescription(), which reads the other three members, so it must
// stay declared after them.
APIError::APIError(std::optional<int> status, QString message, QString path)
    : m_status(status), m_message(std::move(message)), m_path(std::move(path)), m_what(errorDescription().toUtf8())
{
}

APIError APIError::outcomeUnknown(QString path, const QString &failure)
{
    APIError error(std::nullopt, u"保存结果未知，可能已保存；请刷新后再试（" + failure + u"）", std::move(path));
    error.m_sends = 1;
    error.m_outcomeUnknown = true;
    return error;
}

QString APIError::errorDescription() const
{
    if (isUnauthorized())
        return u"密码错误或未登录（401）"_qs;
    if (!m_status)
        return m_path + u" 请求失败：" + m_message;
    return m_path + u" 请求失败：" + QString::number(*m_status) + u' ' + m_message;
}

QString failureText(const std::exception &error)
{
    if (const auto *apiError = dynamic_cast<const APIError *>(&error))
        return apiError->errorDescription();
    return QString::fromUtf8(error.what());
}

} // namespace lumora
