#pragma once
// What the shell asks of the meta-game screens when it shows home: switching the main menu's
// tab and whether the new-chest popup has a chest to announce. The screens bind it in the
// project context at start-up; without it the shell opens the Home screen and announces none.

#include "app/seams/main_menu_tabs.h"

namespace ORV::Data {
class Storage;
class UserInfo;
}  // namespace ORV::Data

namespace ORV::Project {

class IHomeScreens {
public:
    virtual ~IHomeScreens() = default;
    virtual void ActivateTab(MainMenuTabs tab) = 0;
    virtual bool NeedShowNewChestPopup(Data::Storage& storage, Data::UserInfo& user) = 0;
};

}  // namespace ORV::Project
