// The toolbox's routines and pure helpers. Loops that the old code could spin forever (an
// impossible random pick, a row layout with no room per row) end with a logged failure instead.
#include "core/baselib/Helper.h"

#include "engine/input/screen.h"
#include "engine/log/log.h"
#include "engine/scene/time.h"
#include "engine/storage/atomic_file.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

using engine::Vec3;

namespace {

// Vectors this short count as having no direction, so nothing here divides by a length near zero.
constexpr float kNormalizeEpsilon = 0.00001f;

// The zero vector comes back for a vector too short to have a direction, where a plain division
// would give NaN or huge parts.
Vec3 Unit(Vec3 v) {
  const float length = v.length();
  return length > kNormalizeEpsilon ? v * (1.f / length) : Vec3{};
}

// Shortest signed turn from a to b, in degrees (-180, 180].
float DeltaAngle(float a, float b) {
  // fmod keeps the sign of its first argument and stays inside (-360, 360), so one correction by a
  // full turn is enough: from 350 to 10 gives -340, then 20.
  float d = std::fmod(b - a, 360.f);
  if (d > 180.f) d -= 360.f;
  if (d <= -180.f) d += 360.f;
  return d;
}

// Spherical interpolation of two rotations about one axis: along the shorter turn, t held in [0, 1].
float SlerpAngle(float from, float to, float t) { return from + DeltaAngle(from, to) * engine::clamp01(t); }

// Each call covers the fraction frame time x speed of the turn still left, so the motion slows as
// it nears the angle; at speed 5 a frame of 0.02 s covers a tenth. SlerpAngle's clamp keeps a long
// frame from overshooting.
void TurnToward(engine::Ref<engine::GameObject> object, float angle, float speed) {
  engine::GameObject* target = object.get();
  if (!target) return;
  engine::Transform& transform = target->transform();
  transform.setRotation(SlerpAngle(transform.rotation(), angle, engine::Time::deltaTime() * speed));
}

// Straight down gives 0, right 90 and up 180, so an object whose unrotated picture faces down ends
// up facing the direction.
float DirectionAngle(Vec3 direction) { return std::atan2(direction.y, direction.x) * engine::kRadToDeg + 90.f; }

// Works in the view plane and ignores z. The result has unit length: for (0, 1) it is (1, 0)
// clockwise and (-1, 0) the other way.
Vec3 Perpendicular(Vec3 v, bool clockwise) {
  const float a = std::sqrt(v.x * v.x + v.y * v.y);
  if (a <= kNormalizeEpsilon) return {};
  return clockwise ? Vec3{v.y / a, -v.x / a, 0} : Vec3{-v.y / a, v.x / a, 0};
}

// Builds the direction as a right triangle: one leg along vectorP, the other at right angles to
// it, clockwise, with the tangent of the angle as its length. The angle comes out exact for a
// vectorP of unit length, because the second leg really measures |vectorP| + tangent - 1.
Vec3 DirectionFromAngle(Vec3 vectorP, float angle, Vec3 positionStart, bool turnBackHalf) {
  // The tangent has no finite value at 90, so this angle must be answered before the construction
  // below.
  if (angle == 90.f) return Perpendicular(vectorP, true);
  if (angle == 0.f) return vectorP;
  if (angle == 180.f) return vectorP * -1.f;
  if (angle == 360.f) return Perpendicular(vectorP, false);
  if (angle > 360.f) angle -= 360.f;
  // The tangent repeats every 180 degrees, so it cannot tell 135 from -45. Flipping vectorP first
  // settles it: for (0, 1) and 135 the result is about (0.71, -0.71), and without the flip (-0.71,
  // 0.71).
  if (turnBackHalf) {
    angle = std::fabs(angle);
    if (angle > 90.f && angle < 270.f) vectorP = vectorP * -1.f;
  }
  const float t = std::tan(std::fabs(angle) * 3.1415927f / 180.f);
  const Vec3 p1 = Helper::GetPointDistanceFromObject(1, vectorP, positionStart);
  const Vec3 p2 = Helper::GetPointDistanceFromObject(t, Vec3{vectorP.y, -vectorP.x, 0}, p1);
  return Unit(p2 - positionStart);
}

// At least two digits, the sign before them: -5 is "-05".
std::string TwoDigits(int64_t value) {
  const int64_t magnitude = value < 0 ? -value : value;
  return (value < 0 ? "-" : "") + std::string(magnitude < 10 ? "0" : "") + std::to_string(magnitude);
}

}  // namespace

// The callbacks of these routines are taken by value on purpose: the coroutine keeps its own
// copies across the waits, where a reference could outlive the caller's object.
engine::Routine Helper::StartAction(std::function<void()> action, float time) {
  co_await engine::waitSeconds(time);
  if (action) action();
}

engine::Routine Helper::StartActionRealTime(std::function<void()> action, float time) {
  co_await engine::waitRealSeconds(time);
  if (action) action();
}

engine::Routine Helper::StartAction(std::function<void()> action, std::function<bool()> condition) {
  co_await engine::waitUntil(std::move(condition));
  if (action) action();
}

engine::Routine Helper::StartThread(std::function<void()> action, std::function<bool()> conditionStop,
                                    std::function<void()> actionStop, float time) {
  // The wait comes first, so neither callback runs at the start, and the stop test precedes
  // action, so the round that ends the routine does not run it. conditionStop is called unchecked
  // and must not be empty.
  while (true) {
    co_await engine::waitRealSeconds(time);
    if (conditionStop()) {
      if (actionStop) actionStop();
      co_return;
    }
    if (action) action();
  }
}

engine::Routine Helper::StartThread(std::function<void()> action, float timeToStop, std::function<void()> actionStop) {
  float counter = 0;
  while (true) {
    co_await engine::waitSeconds(0.02);
    counter += 0.02f;
    // With timeToStop 3 the routine ends when the counter reaches about 2, after some 100 steps;
    // with 1 or less the first step ends it and action never runs. The counter adds a fixed amount
    // per step and reads no clock, so waits that overrun lengthen the whole run.
    if (counter >= timeToStop - 1) {
      if (actionStop) actionStop();
      co_return;
    }
    if (action) action();
  }
}

engine::Routine Helper::DOLocalRotateQuaternion(float endValue, float speedRotate,
                                                engine::Ref<engine::GameObject> objLookAt,
                                                std::function<void()> actionComplete) {
  while (true) {
    co_await engine::waitRealSeconds(engine::Time::deltaTime());
    // Looked up again after each wait, since the object may be destroyed while the routine is
    // suspended; a pointer kept across the wait could dangle.
    engine::GameObject* target = objLookAt.get();
    if (!target) co_return;
    engine::Transform& transform = target->transform();
    // The angle between two rotations about one axis, by the quaternion dot-product rule.
    const float d = std::min(1.f, std::fabs(std::cos((transform.localRotation() - endValue) * engine::kDegToRad / 2)));
    // Taking the absolute cosine of half the difference yields the shorter turn: a difference of
    // 350 gives |cos 175|, which reads back as 10 degrees.
    const float angle = d > 0.999999f ? 0.f : 2.f * std::acos(d) * 57.29578f;
    // Each step covers only part of the remaining turn, so an exact match may never come, hence
    // the tolerance. The rotation is not snapped to endValue at the end. With speedRotate 0 an
    // object outside the tolerance never gets there, and the routine runs on until the object is
    // destroyed.
    if (angle <= 8.f) {
      if (actionComplete) actionComplete();
      co_return;
    }
    transform.setLocalRotation(
        SlerpAngle(transform.localRotation(), endValue, engine::Time::deltaTime() * speedRotate));
  }
}

void Helper::StartActionNotUseCorutines(std::function<void()> /*action*/, float /*time*/) {}

// The point lies exactly distance away, whatever the length of direction.
Vec3 Helper::GetPointDistanceFromObject_new(float distance, Vec3 direction, Vec3 fromPoint) {
  if (direction.length() <= kNormalizeEpsilon) return fromPoint;
  return fromPoint + Unit(direction) * distance;
}

// The point lies |direction| + distance - 1 away, which equals distance only for a unit direction:
// with (3, 0, 0) and 5 it is 7 away, where the _new variant gives 5.
Vec3 Helper::GetPointDistanceFromObject(float distance, Vec3 direction, Vec3 fromPoint) {
  if (direction.length() <= kNormalizeEpsilon) return fromPoint + direction;
  return fromPoint + direction + Unit(direction) * (distance - 1);
}

Vec3 Helper::GetDirectionFromAngle(Vec3 vectorP, float angle, Vec3 positionStart) {
  return DirectionFromAngle(vectorP, angle, positionStart, false);
}

Vec3 Helper::GetDirectionFromAngle_2(Vec3 vectorP, float angle, Vec3 positionStart) {
  return DirectionFromAngle(vectorP, angle, positionStart, true);
}

// Wraps both angles into one turn and compares the two ways round. From 350 to 10 growing takes 20
// and falling 340, so true; from 10 to 350 it is the reverse. A tie at 180 answers true.
bool Helper::GetRotateDirection(float fromAngle, float toAngle) {
  const auto wrap = [](float v) {
    const float w = std::fmod(v, 360.f);
    return w < 0 ? w + 360.f : w;
  };
  const float a = wrap(fromAngle), b = wrap(toAngle);
  const float growing = a <= b ? b - a : 360.f - a + b;
  const float falling = a <= b ? a + 360.f - b : a - b;
  return growing <= falling;
}

void Helper::LookAtToDirection(Vec3 diretion, engine::Ref<engine::GameObject> objLookAt, float speedLockAt) {
  TurnToward(objLookAt, DirectionAngle(diretion), speedLockAt);
}

void Helper::LookAtToDirectionAngleDetal(Vec3 diretion, engine::Ref<engine::GameObject> objLookAt, float AngleDetal,
                                         float speedLockAt) {
  TurnToward(objLookAt, DirectionAngle(diretion) + AngleDetal, speedLockAt);
}

void Helper::LookAtToPosition(Vec3 position, engine::Ref<engine::GameObject> objLookAt, float speedRotate) {
  LookAtToPositionAngleDetal(position, objLookAt, 0, speedRotate);
}

void Helper::LookAtToPositionAngleDetal(Vec3 position, engine::Ref<engine::GameObject> objLookAt, float AngleDetal,
                                        float speedRotate) {
  engine::GameObject* target = objLookAt.get();
  if (!target) return;
  const Vec3 from = target->transform().position();
  TurnToward(objLookAt, DirectionAngle(Vec3{position.x - from.x, position.y - from.y, 0}) + AngleDetal, speedRotate);
}

int Helper::RandomCustom(int first, int last, const std::vector<int>& diff) {
  // Negative values are never admissible, so counting starts at 0 even when first is lower.
  const int64_t low = std::max(first, 0);
  std::vector<int> excluded;
  for (int v : diff) {
    if (v >= low && v < last) excluded.push_back(v);
  }
  // The list must be sorted for the binary search and the final walk, and free of duplicates so
  // that no value is subtracted twice. For [-2, 5) and diff {1, 3, 3, 9} it becomes {1, 3},
  // leaving 5 - 0 - 2 = 3 choices: 0, 2 and 4.
  std::sort(excluded.begin(), excluded.end());
  excluded.erase(std::unique(excluded.begin(), excluded.end()), excluded.end());
  const int64_t admissible = int64_t{last} - low - static_cast<int64_t>(excluded.size());
  if (admissible <= 0) {
    engine::log::error(
        "Helper.RandomCustom: no integer in [{}, {}) is 0 or more and outside the {} excluded values; answering -1. "
        "Widen the range or exclude fewer values",
        first, last, diff.size());
    return -1;
  }
  // Draws as the old code did; after a bounded number of misses the pick is made directly, which
  // keeps it uniform over the admissible values.
  for (int attempt = 0; attempt < 64; ++attempt) {
    const int v = engine::Random::range(first, last);
    if (v >= 0 && !std::binary_search(excluded.begin(), excluded.end(), v)) return v;
  }
  // Picks a rank among the admissible values, then steps over each excluded value at or below it,
  // in ascending order. With {1, 3} excluded from [0, 5), rank 1 becomes 2, and rank 2 becomes 3
  // and then 4.
  int64_t value = low + engine::Random::range(0, static_cast<int>(admissible));
  for (int e : excluded) {
    if (e <= value) ++value;
  }
  return static_cast<int>(value);
}

int Helper::RandomUnduplicated(int oldValue, std::vector<int> diff) {
  for (int v : DisruptiveListObject(diff)) {
    if (v != oldValue) return v;
  }
  return oldValue;
}

// An answer of 0 is ambiguous if diff itself may contain 0.
int Helper::RandomUnduplicated(std::vector<int> diff, const std::vector<int>& oldValues) {
  for (int v : DisruptiveListObject(diff)) {
    if (std::find(oldValues.begin(), oldValues.end(), v) == oldValues.end()) return v;
  }
  return 0;
}

std::vector<int> Helper::SetPos(int numCount, int MaxERow) {
  // These fixed layouts ignore MaxERow: 10 items give rows of 3 even when it is 2.
  switch (numCount) {
    case 1: return {1};
    case 2: return {2};
    case 3: return {1, 2};
    case 4: return {2, 2};
    case 5: return {1, 2, 2};
    case 6: return {1, 2, 2, 1};
    case 7: return {1, 2, 2, 2};
    case 8: return {1, 2, 3, 2};
    case 9: return {1, 2, 3, 3};
    case 10: return {2, 3, 3, 2};
    default: break;
  }
  if (numCount <= 0) return {};
  if (MaxERow < 1) {
    engine::log::error(
        "Helper.SetPos: rows of at most {} items cannot hold {} items; no rows. Pass a MaxERow of 1 or more", MaxERow,
        numCount);
    return {};
  }
  // An odd item goes to the second half, which is reversed so that the widest rows meet in the
  // middle: 25 items with MaxERow 7 give 1, 5, 6 and then 6, 5, 2.
  const int half = numCount / 2;
  std::vector<int> rows = PosHandle(half, MaxERow);
  std::vector<int> rest = PosHandle(numCount - half, MaxERow);
  rows.insert(rows.end(), rest.rbegin(), rest.rend());
  return rows;
}

std::vector<int> Helper::PosHandle(int numCount, int MaxERow) {
  // A limit below 1 would bring the row size to 0 or less, and the loop would never use up the
  // items. SetPos checks this before calling.
  assert(MaxERow >= 1);
  std::vector<int> rows;
  if (numCount < 1) return rows;
  int size = 5;
  int remainder = 0;
  while (numCount > 0) {
    if (numCount < size) {
      remainder = numCount;
      break;
    }
    rows.push_back(size);
    numCount -= size;
    size = std::min(size + 1, MaxERow);
  }
  if (remainder == 0) return rows;
  if (rows.empty() || remainder >= rows.back()) {
    rows.push_back(remainder);
  } else if (remainder < 6) {
    // A short leftover goes in front, at the outer edge, so the rows still grow toward the middle.
    rows.insert(rows.begin(), remainder);
  } else {
    // Each round takes at least 5, so this ends.
    while (remainder >= 1) {
      // Puts a new row of 5 in front and hands the rest out one by one to the rows behind it. For
      // 24 items and MaxERow 8, rows 5, 6, 7 leave 6 over and become 5, 6, 6, 7.
      for (size_t i = 0; i < rows.size(); ++i) {
        if (i == 0) {
          rows.insert(rows.begin(), 5);
          remainder -= 5;
        } else {
          if (rows[i] + 1 > MaxERow) break;
          rows[i] += 1;
          remainder -= 1;
        }
        if (remainder <= 0) break;
      }
    }
  }
  return rows;
}

float Helper::DecimalRounding(float Num, int Round) {
  // Scales, cuts toward zero and scales back: 3.14159 to 2 decimals goes through 314 to 3.14, and
  // -1.27 to 1 decimal gives -1.2. Because of the int32 limit, results for 2 decimals stop near
  // 21474836.
  const double p = std::pow(10.0, Round);
  const double product = p * static_cast<double>(Num);
  // Held inside int32 (the old cast's range); NaN counts as 0.
  const double held = std::isnan(product) ? 0.0 : std::clamp(std::trunc(product), -2147483648.0, 2147483647.0);
  return static_cast<float>(static_cast<int32_t>(held)) / static_cast<float>(p);
}

std::string Helper::getFormattedTimeFromSeconds(int seconds) {
  const int64_t s = seconds;
  // Exactly 3600 seconds still reads "60:00"; 3661 reads "01:01:01".
  if (s <= 3600) return TwoDigits(s / 60) + ":" + TwoDigits(s % 60);
  return TwoDigits(s / 3600) + ":" + TwoDigits(s / 60 % 60) + ":" + TwoDigits(s % 60);
}

int Helper::gcd(int a, int b) {
  // Euclid's method in 64 bits, because the lowest int modulo -1 overflows in 32. Two zeros give
  // 0, which callers must test before dividing.
  int64_t x = a, y = b;
  while (y != 0) {
    const int64_t r = x % y;
    x = y;
    y = r;
  }
  return static_cast<int>(x);
}

bool Helper::IsFourThreeAspect() {
  const int w = engine::Screen::width(), h = engine::Screen::height();
  const int g = gcd(w, h);
  return g != 0 && w / g == 3 && h / g == 4;
}

bool Helper::IsSixteenNineAspect() {
  const int w = engine::Screen::width(), h = engine::Screen::height();
  const int g = gcd(w, h);
  // Only an exact ratio passes: 1080 x 1920 has the divisor 120 and reduces to 9 and 16, while
  // 1080 x 2400 reduces to 9 and 20 and fails.
  return g != 0 && w / g == 9 && h / g == 16;
}

std::optional<std::vector<uint8_t>> Helper::ReadFile(const std::filesystem::path& path, std::string* error) {
  const std::optional<std::string> bytes = engine::readWholeFile(path, error);
  if (!bytes) return std::nullopt;
  return std::vector<uint8_t>(bytes->begin(), bytes->end());
}

bool Helper::WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& data, std::string* error) {
  return engine::writeFileAtomically(path, std::string_view(reinterpret_cast<const char*>(data.data()), data.size()),
                                     error);
}
