#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

namespace lumora {

// A request body that has no JSON text (a NaN or an infinite number). It is raised before anything is
// sent and, unlike a failed exchange with the server, is not an APIError.
class BodyEncodingError : public std::exception {
public:
    BodyEncodingError();

    QString description() const;
    const char *what() const noexcept override { return m_what.constData(); }

private:
    QByteArray m_what;
};

} // namespace lumora
