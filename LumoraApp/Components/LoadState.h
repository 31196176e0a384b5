#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace lumora {

namespace LoadStates {
Q_NAMESPACE
QML_NAMED_ELEMENT(LoadState)

// What a screen that loads a collection from the server shows where the collection goes. A failure
// never passes for an empty collection: only a load that succeeded may invite the user to start one.
enum LoadState {
    Loading, // the spinner
    Failed,  // that it could not be loaded, with a retry
    Empty,   // the invitation to start the collection
    Shown,   // the collection itself
};
Q_ENUM_NS(LoadState)
} // namespace LoadStates

using LoadStates::LoadState;

// `ended`: some load has ended, whatever its outcome; `running`: a load is under way; `failed`: the
// load that ended last failed; `empty`: nothing loaded is there to show. What was loaded stays shown
// through a failed reload; a retry after a failure shows the spinner until it ends.
LoadState loadState(bool ended, bool running, bool failed, bool empty);

} // namespace lumora
