#pragma once
// Commands to the sound system; delivered at once. Most carry two payloads: the sound asset
// and an untyped scope object (the owner of the sounds, possibly empty).
// After each member its payload type; a member without one is raised and subscribed bare.

#include "core/events/enum_names.h"

#define CB_SOUND_EVENT_MEMBERS(X) \
    X(Undefined, 0)                                                                       \
    X(ExecuteChain, 1)          /* SoundActionChainConfig and untyped object */           \
    X(ExecuteAction, 2)         /* SoundAction and untyped object */                      \
    X(PlayContainer, 3)         /* SoundContainerConfig and untyped object */             \
    X(StopChain, 4)             /* SoundActionChainConfig and untyped object */           \
    X(StopContainer, 5)         /* SoundContainerConfig and untyped object */             \
    X(Stop, 6)                  /* untyped object (the scene object whose sounds stop) */ \
    X(StopMusics, 7)                                                                      \
    X(StopSounds, 8)                                                                      \
    X(PauseAllSounds, 9)        /* bool */                                                \
    X(PauseCurrentSounds, 10)   /* bool */                                                \
    X(BackgroundTo, 11)         /* SoundActionChainConfig */                              \
    X(BackgroundToPrevious, 12)                                                           \
    X(BackgroundResetTo, 13)    /* SoundActionChainConfig */                              \
    X(BackgroundReset, 14)

CB_DEFINE_ENUM(SoundEvent, CB_SOUND_EVENT_MEMBERS);
