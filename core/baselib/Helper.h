// The template's static toolbox: delayed and repeating routines (returned unstarted; the caller
// starts one on its own component, so it stops with that component), 2D direction and look-at
// steps, random picks and shuffles from the engine's shared generator, a row layout, formatters,
// screen-aspect tests and whole-file read and write. Main thread only.
// Rotations are degrees about the view axis, the only rotation this engine's transforms have.
#pragma once

#include "engine/math/math.h"
#include "engine/math/random.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class Helper {
 public:
  // Negative when a1 sorts before a2.
  template <class T>
  using Compare = std::function<int(const T& a1, const T& a2)>;

  // Waits `time` seconds of game time, then calls action once (an empty action calls nothing).
  static engine::Routine StartAction(std::function<void()> action, float time);
  static engine::Routine StartActionRealTime(std::function<void()> action, float time);
  // Waits until condition() answers true (asked once a frame), then calls action once.
  static engine::Routine StartAction(std::function<void()> action, std::function<bool()> condition);
  // Every `time` seconds of real time: conditionStop() true calls actionStop and ends, else action.
  static engine::Routine StartThread(std::function<void()> action, std::function<bool()> conditionStop,
                                     std::function<void()> actionStop, float time);
  // Every 0.02 s of game time a counter grows by 0.02; at timeToStop - 1 it calls actionStop and ends,
  // before that it calls action.
  static engine::Routine StartThread(std::function<void()> action, float timeToStop, std::function<void()> actionStop);
  // Turns the object's local rotation toward endValue (degrees) by frame time x speedRotate per step,
  // and calls actionComplete once within 8 degrees. Ends quietly if the object is destroyed.
  static engine::Routine DOLocalRotateQuaternion(float endValue, float speedRotate,
                                                 engine::Ref<engine::GameObject> objLookAt,
                                                 std::function<void()> actionComplete);
  // Kept for callers of the old toolbox; does nothing.
  static void StartActionNotUseCorutines(std::function<void()> action, float time);

  static engine::Vec3 GetPointDistanceFromObject_new(float distance, engine::Vec3 direction, engine::Vec3 fromPoint);
  static engine::Vec3 GetPointDistanceFromObject(float distance, engine::Vec3 direction, engine::Vec3 fromPoint);
  static engine::Vec3 GetDirectionFromAngle(engine::Vec3 vectorP, float angle, engine::Vec3 positionStart);
  static engine::Vec3 GetDirectionFromAngle_2(engine::Vec3 vectorP, float angle, engine::Vec3 positionStart);
  // From and to are rotation angles about the vertical axis in degrees: true when turning with
  // growing angle is not the longer way.
  static bool GetRotateDirection(float fromAngle, float toAngle);
  // One smoothing step of the object's world rotation toward the direction (plus AngleDetal);
  // call once a frame. A destroyed object is skipped.
  static void LookAtToDirection(engine::Vec3 diretion, engine::Ref<engine::GameObject> objLookAt, float speedLockAt);
  static void LookAtToDirectionAngleDetal(engine::Vec3 diretion, engine::Ref<engine::GameObject> objLookAt,
                                          float AngleDetal, float speedLockAt);
  static void LookAtToPosition(engine::Vec3 position, engine::Ref<engine::GameObject> objLookAt, float speedRotate);
  static void LookAtToPositionAngleDetal(engine::Vec3 position, engine::Ref<engine::GameObject> objLookAt,
                                         float AngleDetal, float speedRotate);

  // A uniform pick among the integers of [first, last) that are 0 or more and not in diff. When
  // there is none it logs an error and answers -1, never a valid pick.
  static int RandomCustom(int first, int last, const std::vector<int>& diff);
  // The first element of a shuffled copy of diff that differs from oldValue; oldValue when none does.
  static int RandomUnduplicated(int oldValue, std::vector<int> diff);
  // The first element of a shuffled copy of diff that is not in oldValues; 0 when none.
  static int RandomUnduplicated(std::vector<int> diff, const std::vector<int>& oldValues);

  // Count random swaps in place; returns the same list.
  template <class T>
  static std::vector<T>& DisruptiveList(std::vector<T>& list) {
    const int count = static_cast<int>(list.size());
    for (int n = 0; n < count; ++n) {
      const int a = engine::Random::range(0, count);
      const int b = engine::Random::range(0, count);
      std::swap(list[static_cast<size_t>(a)], list[static_cast<size_t>(b)]);
    }
    return list;
  }
  template <class T>
  static std::vector<T>& DisruptiveListObject(std::vector<T>& list) {
    return DisruptiveList(list);
  }
  template <class T>
  static std::vector<T>& DisruptiveListSelf(std::vector<T>& list) {
    return DisruptiveList(list);
  }
  // The array's elements after the same random swaps.
  template <class T>
  static std::vector<T> DisruptiveArrayObject(std::vector<T> array) {
    DisruptiveList(array);
    return array;
  }
  // Uniform shuffle in place.
  template <class T>
  static void Shuffle(std::vector<T>& list) {
    const int count = static_cast<int>(list.size());
    for (int i = 0; i < count; ++i) {
      std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(engine::Random::range(i, count))]);
    }
  }

  // Row sizes for laying out numCount items, first row first; fixed for 1 to 10 items, else rows
  // growing from 5 up to MaxERow from both ends. A MaxERow below 1 for 11 or more items is logged
  // and gives no rows.
  static std::vector<int> SetPos(int numCount, int MaxERow);

  // Num cut (not rounded) to Round decimals.
  static float DecimalRounding(float Num, int Round);
  // "mm:ss" up to 3600 seconds, then "hh:mm:ss".
  static std::string getFormattedTimeFromSeconds(int seconds);
  // Selection sort in place by compareElementList; returns the same list.
  template <class T>
  static std::vector<T>& SelectionSortList(std::vector<T>& A, const Compare<T>& compareElementList) {
    for (size_t i = 0; i + 1 < A.size(); ++i) {
      size_t smallest = i;
      for (size_t j = i + 1; j < A.size(); ++j) {
        if (compareElementList(A[j], A[smallest]) < 0) smallest = j;
      }
      std::swap(A[i], A[smallest]);
    }
    return A;
  }

  static int gcd(int a, int b);
  // Portrait 3:4 and 9:16 screens; false for a screen of no size.
  static bool IsFourThreeAspect();
  static bool IsSixteenNineAspect();

  // The whole file, or nullopt with *error (path and OS error) filled.
  static std::optional<std::vector<uint8_t>> ReadFile(const std::filesystem::path& path, std::string* error = nullptr);
  // Replaces the file with data in one step (a crash leaves the old file or the new one, never a
  // part); false with *error filled when that fails.
  static bool WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& data,
                         std::string* error = nullptr);

 private:
  static std::vector<int> PosHandle(int numCount, int MaxERow);
};
