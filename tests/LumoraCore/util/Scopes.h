#pragma once

#include "util/DateUtils.h"

#include <QByteArray>
#include <QLocale>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace lumora::test {

// Sets the device's time zone for one test and puts the previous one back.
class DeviceZoneScope {
public:
    explicit DeviceZoneScope(const QByteArray &ianaId) : m_previous(DateUtils::deviceTimeZone())
    {
        const QTimeZone zone(ianaId);
        if (!zone.isValid())
            ADD_FAILURE() << "time zone missing: " << ianaId.constData();
        DateUtils::setDeviceTimeZone(zone);
    }
    ~DeviceZoneScope() { DateUtils::setDeviceTimeZone(m_previous); }
    DeviceZoneScope(const DeviceZoneScope &) = delete;
    DeviceZoneScope &operator=(const DeviceZoneScope &) = delete;

private:
    QTimeZone m_previous;
};

// Switches both Qt's default locale and the C library's locale for one test, as a user's desktop
// settings would, and puts both back.
class LocaleScope {
public:
    LocaleScope(const QLocale &qtLocale, const char *cLocale)
        : m_previousQt(QLocale()), m_previousC(std::setlocale(LC_ALL, nullptr))
    {
        QLocale::setDefault(qtLocale);
        m_applied = std::setlocale(LC_ALL, cLocale) != nullptr;
    }
    ~LocaleScope()
    {
        std::setlocale(LC_ALL, m_previousC.c_str());
        QLocale::setDefault(m_previousQt);
    }
    LocaleScope(const LocaleScope &) = delete;
    LocaleScope &operator=(const LocaleScope &) = delete;

    // False when the machine lacks the C locale (the locales-all package provides it).
    bool applied() const { return m_applied; }

private:
    QLocale m_previousQt;
    std::string m_previousC;
    bool m_applied = false;
};

} // namespace lumora::test
