#pragma once
// The timed processes of start-up and play: the payload of the profiler events.

#include "core/events/enum_names.h"

#define CB_PROCESS_MEMBERS(X) \
    X(Undefined, 0)           \
    X(AppLoading, 1)          \
    X(PhpAuth, 2)             \
    X(KvadInit, 3)            \
    X(StorageLoading, 4)      \
    X(EsrvConnection, 5)      \
    X(LanguageChanging, 6)    \
    X(AppReloading, 7)        \
    X(CoreGameplayLoading, 8) \
    X(BaseSceneLoading, 9)    \
    X(Battle, 10)             \
    X(Agreement, 11)          \
    X(Launching, 12)

namespace Modules::Streams {

CB_DEFINE_ENUM(Process, CB_PROCESS_MEMBERS);

}  // namespace Modules::Streams
