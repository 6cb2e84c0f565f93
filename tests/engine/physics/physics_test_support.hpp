#pragma once
// Helpers for physics tests: a component that journals contacts, and a drawn stand-in that has
// bounds and a sorting order without needing a renderer.
#include <string>
#include <vector>

#include "engine/core/entity.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/render/drawable.hpp"

namespace physicstest {

using Journal = std::vector<std::string>;
constexpr double kStep = 0.02;  // one frame of exactly one fixed step

// Appends "<own entity>.<event> <other entity>" for every contact callback (stays only if asked).
class ContactLog : public engine::Component {
 public:
  explicit ContactLog(Journal& journal, bool withStays = false)
      : journal_(journal), withStays_(withStays) {}
  void OnTriggerEnter(engine::Collider& o) override { Note("enter", o); }
  void OnTriggerStay(engine::Collider& o) override {
    ++stays;
    if (withStays_) Note("stay", o);
  }
  void OnTriggerExit(engine::Collider& o) override { Note("exit", o); }
  void OnCollisionEnter(const engine::Collision& c) override {
    lastEnter = c;
    Note("hit", *c.collider);
  }
  void OnCollisionExit(const engine::Collision& c) override { Note("unhit", *c.collider); }
  int stays = 0;
  engine::Collision lastEnter;

 private:
  void Note(const char* what, engine::Collider& other) {
    journal_.push_back(entity().name + "." + what + " " + other.entity().name);
  }
  Journal& journal_;
  bool withStays_;
};

// Something drawn: given local bounds and a sorting order.
class Drawn : public engine::Drawable, public engine::Bounded {
 public:
  explicit Drawn(engine::Bounds bounds = {}, int order = 0) : bounds_(bounds) {
    sortingOrder = order;
  }
  engine::Bounds LocalBounds() const override { return bounds_; }
  void Draw(engine::RenderContext&) override {}
  engine::Bounds bounds_;
};

}  // namespace physicstest
