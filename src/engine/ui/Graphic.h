// The base of everything the UI draws (images, raw images, text): a colour, whether it catches pointers, and the
// geometry it makes for its rect. A graphic needs a RectTransform on its object.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/ui/UiMath.h"
#include "engine/ui/UiMesh.h"

namespace engine {

class RectTransform;
class Texture;

struct GraphicContext {
  UiRect rect;             // the element's rect in local units
  float pixelScale = 1;    // window pixels per local unit, for crisp text
};

class Graphic : public Behaviour {
 public:
  Color color = Color::White();
  bool raycastTarget = true;
  // A colour multiplier that controls set (a button's pressed tint); scene files never set it.
  Color tint = Color::White();

  RectTransform* rectTransform() const;
  // The texture the geometry samples; null draws untextured (white).
  virtual const Texture* mainTexture() const { return nullptr; }
  // Makes this frame's geometry in local space. The default is a plain rectangle of `color`.
  virtual void Populate(UiMesh& mesh, const GraphicContext& context);
  // Whether a local point inside the rect really hits (shapes with holes may say no).
  virtual bool HitsLocalPoint(Vec2 local) const { return true; }
  // Whether a mirrored layout (a negative scale above it) mirrors the drawing too. Shapes and icons follow the
  // layout; text moves with its place but keeps reading left to right.
  virtual bool MirrorsWithLayout() const { return true; }
};

}  // namespace engine
