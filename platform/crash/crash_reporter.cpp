/*
 * Looks the reporter up on each call, so switching scopes switches reporters.
 */
#include "platform/crash/crash_reporter.h"

#include "platform/context/client_context.h"

namespace Platform::Crash {

CrashReporter& CrashReporter::Instance() { return ClientContext::Current().Get<CrashReporter>(); }

}  // namespace Platform::Crash
