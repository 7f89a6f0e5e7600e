#pragma once
// A value passed to an operation by a button action or by the console.
#include <cstdint>
#include <string>

namespace plonky {

class SceneObject;

struct Arg {
  enum class Kind { Int, Float, Bool, Text, Object };
  Kind kind = Kind::Int;
  std::int64_t i = 0;
  double f = 0;
  bool b = false;
  std::string s;
  SceneObject* obj = nullptr;  // not owned; remapped when a template is instantiated

  static Arg of_int(std::int64_t v) { Arg a; a.kind = Kind::Int; a.i = v; return a; }
  static Arg of_float(double v) { Arg a; a.kind = Kind::Float; a.f = v; return a; }
  static Arg of_bool(bool v) { Arg a; a.kind = Kind::Bool; a.b = v; return a; }
  static Arg of_text(std::string v) { Arg a; a.kind = Kind::Text; a.s = std::move(v); return a; }
  static Arg of_object(SceneObject* o) { Arg a; a.kind = Kind::Object; a.obj = o; return a; }
};

}  // namespace plonky
