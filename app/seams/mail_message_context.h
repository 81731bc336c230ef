#pragma once
// What the mail controller opens the letter screen (ScreenType::MailMessage) with; the window's
// class names it as its Context.

#include <memory>

namespace ORV::Data {
class MailInfo;
}

namespace ORV::Base::Views::Screens {

struct MailMessageWindowContext {
    std::shared_ptr<Data::MailInfo> MailInfo;
};

}  // namespace ORV::Base::Views::Screens
