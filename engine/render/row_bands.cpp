#include "engine/render/internal/row_bands.h"

#include <algorithm>

namespace engine::detail {
namespace {

// Bands are a few per thread, so the band the liquid sits in (it lies low in the view and costs
// most) is not left to one thread while the others wait, and not so thin that each draw's set-up
// is repeated for nothing.
constexpr int kBandsPerThread = 4;
constexpr int kMinBandRows = 16;

}  // namespace

RowBands::RowBands(unsigned workers) {
  threads_.reserve(workers);
  for (unsigned i = 0; i < workers; ++i) threads_.emplace_back([this] { workerLoop(); });
}

RowBands::~RowBands() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : threads_) t.join();
}

unsigned RowBands::spareCores() {
  const unsigned cores = std::thread::hardware_concurrency();
  return cores > 1 ? std::min(cores - 1, 3u) : 0u;
}

void RowBands::run(int rows, const std::function<void(int, int)>& band) {
  if (rows <= 0) return;
  if (threads_.empty()) {
    band(0, rows);
    return;
  }
  const int threads = static_cast<int>(threads_.size()) + 1;
  {
    std::lock_guard lock(mutex_);
    band_ = &band;
    rows_ = rows;
    bandRows_ = std::max(kMinBandRows, (rows + threads * kBandsPerThread - 1) / (threads * kBandsPerThread));
    bandCount_ = (rows + bandRows_ - 1) / bandRows_;
    nextBand_ = 0;
    bandsLeft_ = bandCount_;
    ++job_;
  }
  wake_.notify_all();
  drawBands();
  std::unique_lock lock(mutex_);
  done_.wait(lock, [this] { return bandsLeft_ == 0; });
  band_ = nullptr;
}

void RowBands::drawBands() {
  for (;;) {
    int first, end;
    const std::function<void(int, int)>* band;
    {
      std::lock_guard lock(mutex_);
      if (!band_ || nextBand_ >= bandCount_) return;
      first = nextBand_++ * bandRows_;
      end = std::min(rows_, first + bandRows_);
      band = band_;
    }
    (*band)(first, end);
    std::lock_guard lock(mutex_);
    if (--bandsLeft_ == 0) done_.notify_one();
  }
}

void RowBands::workerLoop() {
  unsigned seen = 0;
  for (;;) {
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || job_ != seen; });
      if (stopping_) return;
      seen = job_;
    }
    drawBands();
  }
}

}  // namespace engine::detail
