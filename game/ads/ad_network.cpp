/*
 * Passes work from any thread to the main one: a call made there runs at once, others queue under
 * a mutex, and Pump() empties the queue before calling Update().
 */
#include "game/ads/ad_network.hpp"

namespace game {

const char* AdPrecisionName(AdPrecision precision) {
  switch (precision) {
    case AdPrecision::Estimated: return "Estimated";
    case AdPrecision::PublisherProvided: return "PublisherProvided";
    case AdPrecision::Precise: return "Precise";
    case AdPrecision::Unknown: break;
  }
  return "Unknown";
}

void AdNetwork::RunOnMainThread(std::function<void()> fn) {
  if (!fn) return;
  if (std::this_thread::get_id() == mainThread_) {
    fn();
    return;
  }
  std::lock_guard lock(mutex_);
  queued_.push_back(std::move(fn));
  anyQueued_.store(true, std::memory_order_release);
}

void AdNetwork::Pump() {
  std::vector<std::function<void()>> work;
  if (anyQueued_.load(std::memory_order_acquire)) {
    std::lock_guard lock(mutex_);
    work.swap(queued_);
    anyQueued_.store(false, std::memory_order_relaxed);
  }
  // Runs with the mutex released, so other threads can queue meanwhile; their work waits for the
  // next Pump().
  for (auto& fn : work) fn();
  Update();
}

}  // namespace game
