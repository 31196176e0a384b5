#pragma once

#include <QMetaType>
#include <QString>

namespace lumora {

// One entry of a picker of scopes: the id the picker stores when it is chosen, and the text it shows.
struct TasksScopeOption {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)

public:
    QString id;
    QString label;

    bool operator==(const TasksScopeOption &) const = default;
};

size_t qHash(const TasksScopeOption &option, size_t seed = 0);

} // namespace lumora
