// A purchase's reply and a payment push as the event server may send them: any AMF3 value is
// delivered to the waiting callback at most once, or refused, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/payments/kvad_bank_controller.h"
#include "app/payments/payments_controller.h"
#include "core/amf/amf.h"
#include "core/events/streams.h"
#include "core/events/sync_event.h"
#include "core/events/ui_event.h"
#include "data/content/test_amf.h"
#include "data/profile/test_profile_store.h"
#include "data/profile/user_info.h"
#include "data/storage/storage.h"
#include "net/commands/command_base.h"
#include "platform/context/client_context.h"
#include "platform/engine/frame_driver.h"
#include "platform/log/log.h"
#include "platform/time/clock.h"

// Decodes the input once as an AMF3 value and stops there if the decoder returns a negative
// number. Otherwise it builds a store with two bank items, a user, a bank and a payments
// controller, then raises one purchase for each item. Commands sent meanwhile are collected, and
// the one decoded value then answers each of them and goes out on both payment result streams. The
// purchases share one call counter, which is checked at the end.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Platform::NullLogSink sink;
    Platform::Log::SetSink(&sink);
    Amf value;
    if (value.Decode(data, size) < 0) return 0;
    using ORV::Data::Testing::Obj;
    using ORV::Data::Testing::Rows;
    Platform::ClientContext context;
    Platform::ClientContext::Scope scope(context);
    Platform::ManualClock clock;
    Platform::Engine::FrameDriver driver(clock);
    auto store = std::make_shared<ORV::Data::Storage>();
    ORV::Data::Testing::FillProfileTestStore(*store);
    const Amf gems = Obj({{"choice", "inGame"}, {"money", 10}, {"moneyType", 1}});
    store->AddFileBinary("mobileBankItems", Rows({Obj({{"id", 1}, {"price", gems}}), Obj({{"id", 2}})}));
    auto user = std::make_shared<ORV::Data::UserInfo>();
    // The user gets a bare pointer, so the store must outlive it; declared earlier, the store is
    // destroyed later.
    user->SetStorage(store.get());
    auto bank = std::make_shared<Tools::KVAD::KvadBankController>(user, false, driver.Routines());
    ORV::Project::PaymentsController payments(user, bank, false);
    payments.SetStorage(store);
    std::vector<std::shared_ptr<Modules::ServerConnection::CommandBase>> sent;
    // The handler fills sent by reference, so sent is declared before the subscription.
    auto subscription = Modules::Streams::Core::Streams::Subscribe<std::shared_ptr<Modules::ServerConnection::CommandBase>>(
        SyncEvent::SendEsrvCommand, [&sent](const auto& command) { sent.push_back(command); });
    int calls = 0;
    for (const std::int32_t id : {1, 2}) {
        ORV::Project::PaymentData request;
        request.Item = payments.GetItemById(id);
        request.Callback = [&calls](bool, const ServerData::IBankItem*, const ORV::Project::PaymentRewards&) { ++calls; };
        Modules::Streams::Core::Streams::Raise(UiEvent::BuyConsumable, request);
    }
    // The in-game purchase's reply, then the payment push, both from the fuzz bytes.
    for (const auto& command : sent) command->OnSuccess.Invoke(value);
    Modules::Streams::Core::Streams::Raise(SyncEvent::BankPaymentResult, value);
    Modules::Streams::Core::Streams::Raise(SyncEvent::OfferPaymentResult, value);
    // Two requests were raised, so a third call means that some callback ran twice.
    if (calls > 2) std::abort();
    // Payments was built over the bank, so it is disposed first.
    payments.Dispose();
    bank->Dispose();
    return 0;
}
