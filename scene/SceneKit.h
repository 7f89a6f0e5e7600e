#pragma once
// Small helpers for building the scene in code: panels, labels, pictures,
// buttons and input fields on the 1080x1920 reference canvas (origin at the
// centre, y up). Each returns the object so callers can wire fields to it.
#include <string>
#include <vector>

#include "platform/action.h"
#include "platform/scene.h"

namespace plonky::kit {

// Scales 0..255 to 0..1: rgb(255, 0, 51) gives 1, 0 and 0.2. The divisor is a float because
// integer division would turn everything below 255 into 0. Values outside the range are not
// clamped.
inline Color rgb(int r, int g, int b, int a = 255) { return Color{r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }

inline SceneObject& node(Scene& s, SceneObject* parent, std::string name, float x = 0, float y = 0) {
  SceneObject& o = s.create(std::move(name), parent);
  o.position = {x, y, 0};
  return o;
}

// A panel made with visible = false is still built in full and only then deactivated, so callers
// can wire it and add children while it is hidden.
inline SceneObject& panel(Scene& s, SceneObject* parent, std::string name, float w, float h, Color color,
                          float x = 0, float y = 0, bool visible = true) {
  SceneObject& o = node(s, parent, std::move(name), x, y);
  o.rect = RectOffsets{{w, h}, {}, {}};
  o.image = Image{{}, color, 1, {}};
  o.set_active(visible);
  return o;
}

inline SceneObject& picture(Scene& s, SceneObject* parent, std::string name, Picture pic, float w, float h,
                            float x = 0, float y = 0) {
  SceneObject& o = node(s, parent, std::move(name), x, y);
  o.rect = RectOffsets{{w, h}, {}, {}};
  o.image = Image{std::move(pic), Color{}, 1, {}};
  return o;
}

inline SceneObject& label(Scene& s, SceneObject* parent, std::string name, std::string text, float size,
                          float w, float h, float x = 0, float y = 0, Color color = Color{},
                          TextAlign align = TextAlign::Center) {
  SceneObject& o = node(s, parent, std::move(name), x, y);
  o.rect = RectOffsets{{w, h}, {}, {}};
  o.text = TextLabel{std::move(text), color, size, align, true, 0, {}, {}};
  return o;
}

// The image comes from panel(), so a caller can give the button a picture afterwards without
// creating one.
inline SceneObject& button(Scene& s, SceneObject* parent, std::string name, float w, float h, Color color,
                           float x, float y, std::vector<Action> on_click) {
  SceneObject& o = panel(s, parent, std::move(name), w, h, color, x, y);
  o.button = Button{true, std::move(on_click)};
  return o;
}

}  // namespace plonky::kit
