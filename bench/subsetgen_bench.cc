// Benchmarks of the census at the largest case size, of a whole run, and of
// the floor of a run: writing the same case files and nothing else.

#include <filesystem>
#include <sstream>
#include <string>

#include "benchmark/benchmark.h"
#include "census.h"
#include "crt_rand.h"
#include "driver.h"
#include "floor.h"
#include "input.h"
#include "state.h"

namespace fs = std::filesystem;

namespace {

// The census of a 20-value case (2^20 subsets) and its largest frequency.
void BM_Census20(benchmark::State& state) {
  std::ostringstream ignored;
  input(kCases, CrtRand(), ignored);
  for (auto _ : state) {
    M.clear();
    f(1, 0);
    benchmark::DoNotOptimize(largest());
  }
  state.SetItemsProcessed(state.iterations() * (int64_t{1} << n));
}
BENCHMARK(BM_Census20)->Unit(benchmark::kMicrosecond);

// A scratch folder for the runs of one benchmark, removed after it.
class BenchDir {
 public:
  explicit BenchDir(const char* name)
      : path_(fs::temp_directory_path() / name) {
    fs::create_directories(path_);
  }
  ~BenchDir() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// One whole run, writing all the case files into a scratch folder.
void BM_Generate(benchmark::State& state) {
  BenchDir dir("subsetgen_bench_run");
  std::ostringstream err;
  for (auto _ : state) {
    if (run(dir.path(), CrtRand(), err) != 0) {
      state.SkipWithError(err.str().c_str());
      break;
    }
  }
}
BENCHMARK(BM_Generate)->Unit(benchmark::kMicrosecond);

// The floor of a run: the same case files, from constants, with the same
// calls. BM_Generate's time over this one is what the run itself costs.
void BM_WriteTheSameFiles(benchmark::State& state) {
  BenchDir dir("subsetgen_bench_floor");
  for (auto _ : state) {
    if (write_floor(dir.path()) != 0) {
      state.SkipWithError("the floor could not write its files");
      break;
    }
  }
}
BENCHMARK(BM_WriteTheSameFiles)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
