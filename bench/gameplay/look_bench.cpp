// How the liquid looks in each physics world of worldChoices(), on the same scripted pours of the
// largest cup (bench_gameplay --look): how far the pile's centre moves when the phone rolls, how flat
// its surface lies 2 s after standing upright, how close drops sit to their neighbours, and how many
// drops ended below the cup's floor (through a wall). One row per world and pour.
#include "bench/gameplay/look_bench.h"

#include "bench/gameplay/gameplay_stage.h"
#include "content/templates/templates.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace bench_gameplay {
namespace {

struct Drop {
  engine::Vec2 position;
  float radius = 0;
};

std::vector<Drop> drops(Stage& stage) {
  std::vector<Drop> out;
  stage.forEachDrop([&](engine::GameObject& d) {
    out.push_back({d.transform().position().xy(), content::kDropRadius * d.transform().lossyScale().x});
  });
  return out;
}

// The inside of the largest cup, as a box: its floor, rim and sides.
struct CupBox {
  float left = 0, right = 0, floor = 0, rim = 0;
  bool holds(engine::Vec2 p) const { return p.x > left && p.x < right && p.y > floor && p.y < rim; }
};

CupBox cupBox(Stage& stage) {
  CupBox box;
  const content::CupDesign* design = content::findCupDesign("Cup7");
  if (!design) return box;
  const engine::Vec2 origin = stage.control().CupSpawner->transform().child(0)->transform().position().xy();
  box.left = box.floor = std::numeric_limits<float>::max();
  box.right = box.rim = -box.left;
  for (engine::Vec2 p : content::cupInside(*design)) {
    box.floor = std::min(box.floor, origin.y + p.y);
    box.rim = std::max(box.rim, origin.y + p.y);
    box.left = std::min(box.left, origin.x + p.x);
    box.right = std::max(box.right, origin.x + p.x);
  }
  return box;
}

// The mean x of the drops inside the cup (spilled drops left out).
double centreX(const std::vector<Drop>& all, const CupBox& cup) {
  double sum = 0;
  int count = 0;
  for (const Drop& d : all)
    if (cup.holds(d.position)) sum += d.position.x, ++count;
  return count ? sum / count : 0;
}

double quantile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())))];
}

// Each drop's distance to its nearest neighbour over the distance at which the two would touch.
std::vector<double> nearestRatios(const std::vector<Drop>& all) {
  std::vector<double> ratios;
  for (size_t i = 0; i < all.size(); ++i) {
    double best = std::numeric_limits<double>::max();
    for (size_t j = 0; j < all.size(); ++j) {
      if (i == j) continue;
      const engine::Vec2 d = all[j].position - all[i].position;
      const double reach = all[i].radius + all[j].radius;
      if (std::abs(d.x) > 2 * reach * best || std::abs(d.y) > 2 * reach * best) continue;
      best = std::min(best, d.length() / reach);
    }
    if (best < std::numeric_limits<double>::max()) ratios.push_back(best);
  }
  return ratios;
}

// The surface's slope: the top of the drops in eight columns across the middle 80% of the pile,
// fitted by a line; the rise over the run (so also the height difference over the cup's width as a
// fraction of that width).
double surfaceSlope(const std::vector<Drop>& all) {
  if (all.size() < 16) return 0;
  float left = all.front().position.x, right = left;
  for (const Drop& d : all) left = std::min(left, d.position.x), right = std::max(right, d.position.x);
  constexpr int kColumns = 8;
  const float from = left + 0.1f * (right - left), width = 0.8f * (right - left) / kColumns;
  std::vector<std::vector<double>> tops(kColumns);
  for (const Drop& d : all) {
    const int c = static_cast<int>((d.position.x - from) / width);
    if (c >= 0 && c < kColumns) tops[c].push_back(d.position.y + d.radius);
  }
  double sx = 0, sy = 0, sxx = 0, sxy = 0;
  int n = 0;
  for (int c = 0; c < kColumns; ++c) {
    if (tops[c].empty()) continue;
    // The 95th percentile, so one drop thrown up does not make the column.
    const double x = from + (c + 0.5) * width, y = quantile(tops[c], 0.95);
    sx += x, sy += y, sxx += x * x, sxy += x * y, ++n;
  }
  const double denominator = n * sxx - sx * sx;
  return n >= 2 && denominator > 0 ? std::abs((n * sxy - sx * sy) / denominator) : 0;
}

// Drops under the cup's floor and within its span: only a drop that went through the bottom lies there.
int belowFloor(const std::vector<Drop>& all, const CupBox& cup) {
  int count = 0;
  for (const Drop& d : all) count += d.position.y < cup.floor && d.position.x > cup.left && d.position.x < cup.right;
  return count;
}

void printRow(const WorldChoice& choice, int poured) {
  Stage stage(kLargestCupDrink, Stage::Drawing::None, choice.world);
  stage.fillTo(poured);
  std::vector<Drop> all = drops(stage);
  const int settled = static_cast<int>(all.size());
  const std::vector<double> nearest = nearestRatios(all);
  const CupBox cup = cupBox(stage);
  const double upright = centreX(all, cup);
  const int floorLost = belowFloor(all, cup);

  // Rolled for 2 s, then upright again for 2 s.
  double excursion = 0;
  setRoll(0.5f);
  for (int i = 0; i < 120; ++i) {
    stage.frame();
    excursion = std::max(excursion, std::abs(centreX(drops(stage), cup) - upright));
  }
  setRoll(0);
  for (int i = 0; i < 120; ++i) stage.frame();
  all = drops(stage);
  std::printf("%-11s %6d %7d %9.3f %8.2f %8.3f %8.3f %6d\n", choice.name, poured, settled, excursion,
              100 * surfaceSlope(all), quantile(nearest, 0.5), quantile(nearest, 0.05), floorLost);
}

}  // namespace

void printLook(const std::vector<std::string>& only) {
  std::printf("%-11s %6s %7s %9s %8s %8s %8s %6s\n", "world", "poured", "settled", "slosh", "slope%", "nn_med", "nn_p5",
              "lost");
  for (int poured : {1500, 2600})
    for (const WorldChoice& choice : worldChoices())
      if (only.empty() || std::find(only.begin(), only.end(), choice.name) != only.end()) printRow(choice, poured);
}

}  // namespace bench_gameplay
