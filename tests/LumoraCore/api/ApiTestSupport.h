#pragma once

#include "api/APIClient.h"

#include "support/AwaitTask.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace lumora::testing {

// Each client test keeps the remembered base URL in a settings file of its own.
class SettingsFile {
public:
    std::unique_ptr<QSettings> open() const
    {
        return std::make_unique<QSettings>(m_dir.filePath(u"settings.ini"_qs), QSettings::IniFormat);
    }
    QString rememberedBase() const { return open()->value(APIClient::stickyKey()).toString(); }
    void remember(const QString &base) const { open()->setValue(APIClient::stickyKey(), base); }

private:
    QTemporaryDir m_dir;
};

// The error the task ended with; a test failure when it succeeded or failed otherwise.
template <typename T> APIError awaitAPIError(QCoro::Task<T> task)
{
    try {
        awaitTask(std::move(task));
    } catch (const APIError &error) {
        return error;
    } catch (const std::exception &other) {
        ADD_FAILURE() << "another error: " << other.what();
        return APIError(std::nullopt, {}, {});
    }
    ADD_FAILURE() << "the request succeeded";
    return APIError(std::nullopt, {}, {});
}

} // namespace lumora::testing
