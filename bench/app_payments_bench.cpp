// The payments' hot paths on their test rig. Goals: a products answer of 100 SKUs matched to the
// 200 items waiting for them at most 200 µs; a purchase request, from the screen's event through
// to its command handed to the session (the rig keeps it as the session's queue would), at most
// 20 µs.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/payments/testing/payments_rig.h"
#include "data/storage/storage.h"
#include "data/tables/bank_item.h"
#include "data/tables/mobile_bank_items.h"
#include "platform/publisher/store_bank.h"

namespace {

using ORV::Project::Testing::PaymentsRig;

void BM_ProductsAnswerOf100SkusFor200Items(benchmark::State& state) {
    PaymentsRig rig(true, 200);
    auto& bank = Platform::Publisher::StoreBank::Instance();
    // The request itself is not measured: the bank is left unready, so nothing is asked.
    bank.Knobs.Available = false;
    std::vector<const ServerData::IBankItem*> items;
    for (const auto& item : *rig.Store->MobileBankItems())
        if (item.Id >= 100) {
            item.InitializeByPlatform("android");
            items.push_back(&item);
        }
    std::vector<Platform::Store::KVADBankProduct> products;
    for (int i = 0; i < 100; ++i) products.push_back(Platform::Publisher::StoreBank::ProductOf("sku." + std::to_string(i), i));
    for (auto _ : state) {
        state.PauseTiming();
        rig.Bank->UpdateProducts(items);
        bank.ClearRecording();
        state.ResumeTiming();
        rig.Bank->OnReceiveProducts(&products);
        benchmark::DoNotOptimize(rig.Bank->ProductsLoaded);
    }
}
BENCHMARK(BM_ProductsAnswerOf100SkusFor200Items)->Unit(benchmark::kMicrosecond);

void BM_PurchaseToItsCommand(benchmark::State& state) {
    PaymentsRig rig(false);
    for (auto _ : state) {
        rig.Buy(1);
        state.PauseTiming();
        rig.Sent.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PurchaseToItsCommand)->Unit(benchmark::kMicrosecond);

}  // namespace
