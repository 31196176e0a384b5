/*
 * Chooses a failed call's text by the error's runtime type, with a fallback for an APIError that
 * describes nothing.
 */
#include "FinanceErrorText.h"

#include "api/APIError.h"

namespace lumora {

QString financeErrorText(const std::exception &error)
{
    if (const auto *apiError = dynamic_cast<const APIError *>(&error)) {
        const QString description = apiError->errorDescription();
        return description.isEmpty() ? u"请求失败"_qs : description;
    }
    return QString::fromUtf8(error.what());
}

} // namespace lumora
