// The project tree: "LoadEntity" (read the host's text, check it, build and index the resolver)
// for generated projects, and a batch of incremental updates on a loaded project.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "project/entity/ZREntityMessageHandlers.h"
#include "project/entity/ZREntityResolver.h"

namespace {

// A root with groups of 10 layers each (every third layer bound to the previous one, every layer
// with two parameters and a child effect on every fifth): `nodes` nodes in all.
std::string GenerateProject(int nodes) {
    nlohmann::ordered_json root = {{"guid", "root"}, {"type", 0}, {"enable", true}, {"duration", 60.0}};
    nlohmann::ordered_json groups = nlohmann::ordered_json::array();
    int made = 1;
    for (int g = 0; made < nodes; ++g) {
        nlohmann::ordered_json group = {{"guid", "g" + std::to_string(g)}, {"type", 0}, {"enable", true},
                                        {"start", g * 0.5}, {"duration", 10.0}};
        ++made;
        nlohmann::ordered_json layers = nlohmann::ordered_json::array();
        for (int i = 0; i < 10 && made < nodes; ++i) {
            const std::string guid = "l" + std::to_string(g) + "_" + std::to_string(i);
            nlohmann::ordered_json layer = {
                {"guid", guid}, {"type", 1}, {"enable", true}, {"start", i * 0.1}, {"duration", 5.0},
                {"parameters", {{{"name", "Opacity"}, {"valueType", 0}, {"value", "1"}},
                                {{"name", "Translate"}, {"valueType", 101}, {"value", "{\"x\":1,\"y\":2,\"z\":0}"}}}}};
            if (i % 3 == 2) layer["bind"] = "l" + std::to_string(g) + "_" + std::to_string(i - 1);
            ++made;
            if (i % 5 == 0 && made < nodes) {
                layer["childEffects"] = {{{"guid", guid + "_fx"}, {"type", 103}, {"enable", true}}};
                ++made;
            }
            layers.push_back(std::move(layer));
        }
        group["childEntities"] = std::move(layers);
        groups.push_back(std::move(group));
    }
    root["childEntities"] = std::move(groups);
    return nlohmann::json{{"preloadAllLayer", false}, {"entityData", root.dump()}}.dump();
}

void BM_LoadEntity(benchmark::State& state) {
    const std::string args = GenerateProject(static_cast<int>(state.range(0)));
    std::size_t indexed = 0;
    for (auto _ : state) {
        std::shared_ptr<ZREntityResolver> slot;
        ZREntityMessageHandlers::LoadEntity(slot, args).GetResult();
        indexed = slot->entityLookupTable().size();
        slot->Cleanup().GetResult();
    }
    state.counters["nodes"] = static_cast<double>(indexed);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(indexed));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LoadEntity)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// A batch of edits on a 1,000-node project: each item a Time|Enable update (each re-indexes and
// flushes) of one layer; the whole batch is one "UpdateEntity" message.
void BM_UpdateEntityBatch(benchmark::State& state) {
    const int edits = static_cast<int>(state.range(0));
    nlohmann::json batch = nlohmann::json::array();
    for (int e = 0; e < edits; ++e) {
        const int g = e % 90, i = (e / 90) % 10;
        batch.push_back({{"entity", {{"guid", "l" + std::to_string(g) + "_" + std::to_string(i)}, {"type", 1},
                                     {"enable", e % 2 == 0}, {"start", 0.25 * (e % 7)}, {"duration", 4.0}}},
                         {"updateType", 3}});
    }
    const std::string args = batch.dump();
    std::shared_ptr<ZREntityResolver> slot;
    ZREntityMessageHandlers::LoadEntity(slot, GenerateProject(1000)).GetResult();
    for (auto _ : state) ZREntityMessageHandlers::UpdateEntity(slot, args).GetResult();
    slot->Cleanup().GetResult();
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * edits);
    state.SetComplexityN(edits);
}
BENCHMARK(BM_UpdateEntityBatch)->Arg(250)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// GetEngineCachedEntityData: the loaded tree written back as the host's ordered ten-key text.
void BM_GetEngineCachedEntityData(benchmark::State& state) {
    std::shared_ptr<ZREntityResolver> slot;
    ZREntityMessageHandlers::LoadEntity(slot, GenerateProject(static_cast<int>(state.range(0)))).GetResult();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = ZREntityMessageHandlers::GetEngineCachedEntityData(slot.get());
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    slot->Cleanup().GetResult();
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_GetEngineCachedEntityData)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
