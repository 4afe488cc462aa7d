// Inside engine_render only: the headless world pass splits the frame's rows into bands drawn on a
// few threads at once. Each pixel belongs to one band and sees the same draws in the same order as
// with one thread, so the picture does not depend on the number of threads.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine::detail {

class RowBands {
 public:
  // `workers` threads besides the caller's (0: the caller draws every band).
  explicit RowBands(unsigned workers);
  ~RowBands();
  RowBands(const RowBands&) = delete;
  RowBands& operator=(const RowBands&) = delete;

  // Calls band(firstRow, endRow) for bands that cover [0, rows) once each, the caller's thread
  // taking its share, and returns when all are done. One caller at a time.
  void run(int rows, const std::function<void(int firstRow, int endRow)>& band);

  // Threads besides the caller's for this machine: one per spare core, at most three.
  static unsigned spareCores();

 private:
  void workerLoop();
  // Takes and draws bands of the current run until none is left.
  void drawBands();

  std::mutex mutex_;
  std::condition_variable wake_, done_;
  const std::function<void(int, int)>* band_ = nullptr;
  int rows_ = 0, bandRows_ = 1, bandCount_ = 0;
  int nextBand_ = 0, bandsLeft_ = 0;
  unsigned job_ = 0;  // counts runs, so a worker takes each run once
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace engine::detail
