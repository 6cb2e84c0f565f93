#include "engine/core/component_types.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.hpp"

namespace {

// Interfaces that sit at different places in different classes, one of them behind a virtual base.
struct Sized {
  virtual ~Sized() = default;
  virtual int size() const = 0;
};
struct Named {
  virtual ~Named() = default;
  std::string label = "named";
};
struct Shared : virtual Sized {};

class SizedFirst : public engine::Component, public Sized {
 public:
  int size() const override { return 1; }
};
class SizedLast : public engine::Component, public Named, public Sized {
 public:
  int size() const override { return 2; }
};
class SizedVirtually : public engine::Component, public Named, public Shared {
 public:
  int size() const override { return 3; }
};
class Plain : public engine::Component {};

// Each lookup gives the object's own part, again and again, whatever class asked first.
TEST(ComponentTypes, InterfaceLookupsFindTheObjectsOwnPart) {
  engine::World world;
  auto& e = world.Create("Things");
  engine::Component* parts[] = {&e.Add<Plain>(), &e.Add<SizedLast>(), &e.Add<SizedFirst>(),
                                &e.Add<SizedVirtually>(), &e.Add<SizedLast>()};
  for (int round = 0; round < 2; ++round) {
    std::vector<int> sizes;
    e.ForEach<Sized>([&](Sized& s) { sizes.push_back(s.size()); });
    EXPECT_EQ(sizes, (std::vector<int>{2, 1, 3, 2}));
    std::vector<Named*> named = e.GetAll<Named>();
    ASSERT_EQ(named.size(), 3u);
    EXPECT_EQ(named[0], dynamic_cast<Named*>(parts[1]));
    EXPECT_EQ(named[1], dynamic_cast<Named*>(parts[3]));
    EXPECT_EQ(named[2], dynamic_cast<Named*>(parts[4]));
    for (Named* n : named) EXPECT_EQ(n->label, "named");
    EXPECT_EQ(e.Get<Sized>(), dynamic_cast<Sized*>(parts[1]));
  }
}

}  // namespace
