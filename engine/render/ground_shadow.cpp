#include "engine/render/ground_shadow.hpp"

#include <algorithm>
#include <climits>

#include "engine/core/entity.hpp"

namespace engine {
namespace {

constexpr int kImageSide = 64;

// A radial fade from black to clear, drawn at whatever size the shadow takes on screen.
Sprite SoftEllipse() {
  return Sprite::Svg(
      "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100' viewBox='0 0 100 100'>"
      "<defs><radialGradient id='g' cx='50' cy='50' r='50' gradientUnits='userSpaceOnUse'>"
      "<stop offset='0' stop-color='#000' stop-opacity='1'/>"
      "<stop offset='0.55' stop-color='#000' stop-opacity='0.7'/>"
      "<stop offset='1' stop-color='#000' stop-opacity='0'/></radialGradient></defs>"
      "<circle cx='50' cy='50' r='50' fill='url(#g)'/></svg>",
      {1, 1});
}

}  // namespace

GroundShadow::GroundShadow(GroundShadowSettings s) : settings(s), sprite_(SoftEllipse()) {}

void GroundShadow::OnCreate() {
  if (settings.sortingOrder) {
    sortingOrder = *settings.sortingOrder;
    return;
  }
  int lowest = INT_MAX;
  for (Drawable* d : entity().GetAll<Drawable>())
    if (d != this) lowest = std::min(lowest, d->sortingOrder);
  sortingOrder = lowest == INT_MAX ? 0 : lowest - 1;
}

float GroundShadow::Lift() const {
  return std::max(0.0f, transform().pose.lift.y * transform().lossyScale().y);
}

Vec2 GroundShadow::Centre() const {
  Vec3 scale = transform().lossyScale();
  Vec2 feet = FeetOf(entity());
  Vec2 at = transform().position().xy() + Vec2{feet.x * scale.x, feet.y * scale.y};
  // Raised a little, so that the thing stands in its shadow rather than on its rim.
  float raise = DrawnBounds(entity()).size.x * std::abs(scale.x) * 0.05f;
  return at + settings.offset + Vec2{0, raise};
}

Vec2 GroundShadow::Size() const {
  float width = settings.width;
  if (width <= 0)
    width =
        DrawnBounds(entity()).size.x * std::abs(transform().lossyScale().x) * settings.widthFactor;
  // It grows with its thing (a pop-in) and shrinks as the thing rises.
  const Mat4& pose = transform().pose.matrix;
  float grow = Vec2{pose.m[0], pose.m[1]}.Length();
  float shrink = 1 / (1 + 1.5f * Lift());
  return Vec2{width, width * settings.flatness} * (grow * shrink);
}

void GroundShadow::Draw(RenderContext& context) {
  Vec2 size = Size();
  float ppu = context.pixelsPerUnit();
  if (size.x * ppu < 2 || size.y * ppu < 1) return;
  float alpha = settings.alpha / (1 + 2 * Lift());
  Vec2 c = Centre();
  // A soft fade needs few pixels: one small image, stretched, serves every shadow.
  context.DrawImage(sprite_.Image(kImageSide, kImageSide), Mat4::Translate({c.x, c.y, 0}),
                    {{}, size}, Color{1, 1, 1, alpha});
}

}  // namespace engine
