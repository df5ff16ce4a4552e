// A scripted clock for the frame loop's tests, on either system: it returns
// its readings in turn, notes how many frames had been drawn (g_nStep) at
// each, and once they run out posts the quit message and keeps returning the
// last one. FrameTimes() then tells at which readings a frame was drawn.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/afx.h"
#include "window/MainFrame.h"

class ClockScript {
 public:
  // The clock, reading `readings` in turn; it refers to this script.
  std::function<std::int64_t()> Readings(std::vector<std::int64_t> readings) {
    readings_ = std::move(readings);
    next_ = 0;
    framesAtRead_.clear();
    return [this]() -> std::int64_t {
      if (next_ < readings_.size()) {
        framesAtRead_.push_back(g_nStep);
        return readings_[next_++];
      }
      AfxPostQuitMessage(0);
      return readings_.back();
    };
  }

  // The readings (after the start-up reading) at which a frame was drawn.
  std::vector<std::int64_t> FrameTimes() const {
    std::vector<std::int64_t> times;
    for (size_t i = 2; i < framesAtRead_.size(); ++i) {
      if (framesAtRead_[i] != framesAtRead_[i - 1]) times.push_back(readings_[i - 1]);
    }
    if (!framesAtRead_.empty() && g_nStep != framesAtRead_.back()) times.push_back(readings_.back());
    return times;
  }

  // `count` consecutive readings from `from` on.
  static std::vector<std::int64_t> Steps(std::int64_t from, int count) {
    std::vector<std::int64_t> v;
    for (int i = 0; i < count; ++i) v.push_back(from + i);
    return v;
  }

 private:
  std::vector<std::int64_t> readings_;
  std::vector<int> framesAtRead_;
  size_t next_ = 0;
};
