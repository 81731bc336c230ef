#include "core/events/streams.h"
