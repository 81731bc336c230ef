/*
 * Orders letters by three keys, each used only when those before it tie.
 */
#include "data/profile/mail_info.h"

namespace ORV::Data {

int MailInfo::CompareTo(const MailInfo& other) const {
    const bool done = IsDone();
    if (done != other.IsDone()) return done ? 1 : -1;
    if (DateEnd != other.DateEnd) return DateEnd < other.DateEnd ? -1 : 1;
    if (MailProtoId != other.MailProtoId) return MailProtoId < other.MailProtoId ? -1 : 1;
    // Letters differing only in LetterId compare equal.
    return 0;
}

}  // namespace ORV::Data
