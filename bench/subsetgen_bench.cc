// Benchmarks of the census at the largest case size and of a whole run.

#include <filesystem>
#include <sstream>
#include <string>

#include "benchmark/benchmark.h"
#include "census.h"
#include "crt_rand.h"
#include "driver.h"
#include "input.h"
#include "state.h"

namespace fs = std::filesystem;

namespace {

// The census of a 20-value case (2^20 subsets) and its largest frequency.
void BM_Census20(benchmark::State& state) {
  std::ostringstream ignored;
  input(15, CrtRand(), ignored);
  for (auto _ : state) {
    M.clear();
    f(1, 0);
    benchmark::DoNotOptimize(largest());
  }
  state.SetItemsProcessed(state.iterations() * (int64_t{1} << n));
}
BENCHMARK(BM_Census20)->Unit(benchmark::kMillisecond);

// One whole run, writing all thirty files into a scratch folder.
void BM_Generate(benchmark::State& state) {
  const fs::path dir = fs::temp_directory_path() / "subsetgen_bench";
  fs::create_directories(dir);
  std::ostringstream err;
  for (auto _ : state) {
    if (run(dir, CrtRand(), err) != 0) {
      state.SkipWithError(err.str().c_str());
      break;
    }
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_Generate)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
