// Files near the 1 MiB size cap made of nothing but empty objects (300,000 of them in 900 KB):
// the bounded parser refuses them as soon as a list passes its limit. The peer is the
// library's callback parser, which searches each list for the value it drops at every
// closing bracket: its time grows with the square of the list's length.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>

#include "game/flow/catalogue/CatalogueFile.h"
#include "game/puzzle/levelfile/LevelFileParser.h"

namespace {

using namespace VelkGames::Tavron::Levels;

std::string EmptyObjects(const std::string& before, int count, const std::string& after) {
  std::string text = before;
  text.reserve(before.size() + 3 * static_cast<std::size_t>(count) + after.size());
  for (int i = 0; i < count; ++i) text += i ? ",{}" : "{}";
  return text + after;
}

const std::string& HostileLevelFile() {
  static const std::string text =
      EmptyObjects(R"({"id":"x","duration":60,"board":{"width":6,"height":8},"holes":[)", 300000, "]}");
  return text;
}

const std::string& HostileCatalogue() {
  static const std::string text = EmptyObjects(R"({"levels":[)", 300000, "]}");
  return text;
}

void BM_RefuseLevelFileOf300000EmptyObjects(benchmark::State& state) {
  for (auto _ : state) {
    const LevelFileResult result = ParseLevelFile(HostileLevelFile(), "hostile.json");
    if (result.ok()) state.SkipWithError("a hostile file was accepted");
    benchmark::DoNotOptimize(result.errors.size());
  }
  state.counters["file_kb"] = static_cast<double>(HostileLevelFile().size()) / 1000;
}
BENCHMARK(BM_RefuseLevelFileOf300000EmptyObjects)->Unit(benchmark::kMillisecond);

void BM_RefuseCatalogueOf300000EmptyObjects(benchmark::State& state) {
  for (auto _ : state) {
    const CatalogueFile catalogue = CatalogueFile::Parse(HostileCatalogue(), "/content");
    if (catalogue.usable()) state.SkipWithError("a hostile catalogue was accepted");
    benchmark::DoNotOptimize(catalogue.problem.size());
  }
  state.counters["file_kb"] = static_cast<double>(HostileCatalogue().size()) / 1000;
}
BENCHMARK(BM_RefuseCatalogueOf300000EmptyObjects)->Unit(benchmark::kMillisecond);

// The peer: the callback parser the level files went through before, on lists of growing
// length (the whole 300,000 would take seconds per run).
void BM_PeerCallbackParserOnEmptyObjects(benchmark::State& state) {
  const std::string text = EmptyObjects("[", static_cast<int>(state.range(0)), "]");
  for (auto _ : state) {
    auto parsed = nlohmann::json::parse(text, [](int, nlohmann::json::parse_event_t, nlohmann::json&) { return true; });
    benchmark::DoNotOptimize(parsed.size());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PeerCallbackParserOnEmptyObjects)->Arg(5000)->Arg(10000)->Arg(20000)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace
