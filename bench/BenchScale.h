#pragma once

#include <QtGlobal>

namespace lumora {

// How many times its usual data a benchmark works on, from the environment variable LUMORA_BENCH_SCALE
// (a whole number; 1 when it is unset or not one), so that one change can be timed at several sizes.
inline int benchScale()
{
    bool ok = false;
    const int scale = qEnvironmentVariableIntValue("LUMORA_BENCH_SCALE", &ok);
    return ok && scale > 0 ? scale : 1;
}

} // namespace lumora
