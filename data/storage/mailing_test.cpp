// Mail templates through a real store: the reward list of a letter in either array shape.

#include "data/tables/mailing.h"

#include <gtest/gtest.h>

#include "data/content/test_amf.h"
#include "data/storage/storage.h"
#include "platform/log/log_capture.h"

namespace ServerData {
namespace {

using namespace ORV::Data::Testing;

// The choice tag "money" selects the variant that DataAsMoney returns.
Amf Gold(int amount) { return Obj({{"choice", "money"}, {"money", amount}, {"moneyType", 2}}); }

TEST(MailingTest, TheRewardListKeepsItsOrderInEitherArrayShape) {
    ORV::Data::Storage store;
    Platform::LogCapture log;
    // The keyed case lists "b" before "a" and expects 5, 4, so the order of the content counts and
    // not that of the keys. Amf(7) is no array and reads as an empty list.
    struct Case {
        Amf BonusLog;
        std::vector<int> Amounts;
    } cases[] = {
        {List({Gold(1), Gold(2), Gold(3)}), {1, 2, 3}},
        {Obj({{"b", Gold(5)}, {"a", Gold(4)}}), {5, 4}},
        {List({}), {}},
        {Amf(7), {}},
    };
    for (const Case& c : cases) {
        // Every case loads id 1 again, so the reward list must be replaced and not appended to.
        store.AddFileBinary("mailing", Encode(Rows({Obj({{"id", 1}, {"type", "template"}, {"ttl", 60}, {"bonusLog", c.BonusLog}})})));
        const Mailing& mail = *store.Mailings()->Find(1);
        std::vector<int> amounts;
        // A reward of another kind becomes -1, so it shows up in the comparison instead of
        // dereferencing null.
        for (const auto& bonus : mail.BonusLog) amounts.push_back(bonus->DataAsMoney() ? bonus->DataAsMoney()->Money : -1);
        EXPECT_EQ(amounts, c.Amounts);
        EXPECT_EQ(mail.Type, Mailing::TypeE::template_);
        EXPECT_EQ(mail.Ttl.TotalSeconds(), 60);
    }
}

}  // namespace
}  // namespace ServerData
