#pragma once
// Each behaviour class describes itself once: its inspectable fields, the
// operations a button or the console may call by name, and the timed sequences
// that may be started by name. The table serves three users:
//   - button and input-field actions call operations by name;
//   - instantiating a template remaps the object references the fields hold;
//   - the console prints fields, resolves `@Class.field` paths and calls operations.
//
//   class Door : public BehaviourOf<Door> {
//    public:
//     static constexpr const char* kTypeName = "Door";
//     static void describe(Describe<Door>& d) {
//       d.field("open", &Door::open);          // printed by `field Door.open`
//       d.field("panel", &Door::panel);        // SceneObject*: also a path `@Door.panel`
//       d.op("Toggle", &Door::Toggle);         // `call Door.Toggle`, button actions
//       d.routine("Slam", &Door::Slam);        // start_routine("Slam")
//     }
//   };
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/arg.h"
#include "platform/console_form.h"

namespace plonky {

class Behaviour;
class SceneObject;
class Routine;

struct FieldInfo {
  std::string name;
  std::function<std::string(const Behaviour&)> print;  // console form, one value
  bool is_text = false;                                // printed raw rather than as JSON
  // For fields holding object references (SceneObject* or a list of them); empty otherwise.
  std::function<void(Behaviour&, const std::function<void(SceneObject*&)>&)> visit_refs;
  // For list fields of object references: appends one (screen files bind objects this way).
  std::function<void(Behaviour&, SceneObject*)> append_ref;
};

struct OpInfo {
  std::string name;
  std::size_t arity = 0;
  // The kind of value each argument takes, in order (a fuzzer builds calls from them).
  std::vector<Arg::Kind> params;
  // Calls the operation; returns false and fills `error` when the arguments do not fit
  // (wrong count or kind, or a number outside the parameter type's range).
  std::function<bool(Behaviour&, std::span<const Arg>, std::string& error)> call;
};

struct RoutineInfo {
  std::string name;
  std::function<Routine(Behaviour&)> make;
};

struct TypeInfo {
  std::string name;
  std::vector<FieldInfo> fields;
  std::vector<OpInfo> ops;
  std::vector<RoutineInfo> routines;

  const FieldInfo* field(std::string_view n) const {
    for (const auto& f : fields) if (f.name == n) return &f;
    return nullptr;
  }
  const OpInfo* op(std::string_view n) const {
    for (const auto& o : ops) if (o.name == n) return &o;
    return nullptr;
  }
  const RoutineInfo* routine(std::string_view n) const {
    for (const auto& r : routines) if (r.name == n) return &r;
    return nullptr;
  }
};

namespace detail {

template <class V>
bool arg_to(const Arg& a, V& out, std::string& error) {
  using D = std::decay_t<V>;
  if constexpr (std::is_same_v<D, bool>) {
    if (a.kind == Arg::Kind::Bool) { out = a.b; return true; }
    error = "expected true or false";
  } else if constexpr (std::is_integral_v<D>) {
    if (a.kind == Arg::Kind::Int) {
      if (std::in_range<D>(a.i)) { out = static_cast<D>(a.i); return true; }
      error = "integer out of range";  // never wrapped into some other value
      return false;
    }
    error = "expected an integer";
  } else if constexpr (std::is_floating_point_v<D>) {
    if (a.kind == Arg::Kind::Float) {
      // A finite value beyond the type's range has no conversion (it would be undefined).
      if (std::isfinite(a.f) && std::fabs(a.f) > static_cast<double>(std::numeric_limits<D>::max())) {
        error = "number out of range";
        return false;
      }
      out = static_cast<D>(a.f);
      return true;
    }
    if (a.kind == Arg::Kind::Int) { out = static_cast<D>(a.i); return true; }
    error = "expected a number";
  } else if constexpr (std::is_same_v<D, std::string>) {
    if (a.kind == Arg::Kind::Text) { out = a.s; return true; }
    error = "expected a \"text\"";
  } else if constexpr (std::is_same_v<D, SceneObject*>) {
    if (a.kind == Arg::Kind::Object && a.obj) { out = a.obj; return true; }
    error = "expected an object path";
  } else {
    static_assert(sizeof(D) == 0, "operation argument type not supported");
  }
  return false;
}

template <class T, class R, class... A, std::size_t... I>
bool invoke(T& self, R (T::*fn)(A...), std::span<const Arg> args, std::string& error,
            std::index_sequence<I...>) {
  (void)args;  // unused by operations without arguments
  std::tuple<std::decay_t<A>...> values;
  bool ok = true;
  ((ok = ok && arg_to(args[I], std::get<I>(values), error)), ...);
  if (!ok) return false;
  (self.*fn)(std::get<I>(values)...);
  return true;
}

template <class V>
constexpr Arg::Kind arg_kind_of() {
  using D = std::decay_t<V>;
  if constexpr (std::is_same_v<D, bool>) return Arg::Kind::Bool;
  else if constexpr (std::is_integral_v<D>) return Arg::Kind::Int;
  else if constexpr (std::is_floating_point_v<D>) return Arg::Kind::Float;
  else if constexpr (std::is_same_v<D, std::string>) return Arg::Kind::Text;
  else return Arg::Kind::Object;
}

template <class M>
constexpr bool is_ref_field = std::is_same_v<M, SceneObject*> || std::is_same_v<M, std::vector<SceneObject*>>;

}  // namespace detail

template <class T>
class Describe {
 public:
  explicit Describe(TypeInfo& info) : info_(info) {}

  template <class M>
  Describe& field(const char* name, M T::*member) {
    FieldInfo f;
    f.name = name;
    f.is_text = std::is_same_v<M, std::string>;
    f.print = [member](const Behaviour& b) { return console_form(static_cast<const T&>(b).*member); };
    if constexpr (std::is_same_v<M, SceneObject*>) {
      f.visit_refs = [member](Behaviour& b, const std::function<void(SceneObject*&)>& fn) {
        fn(static_cast<T&>(b).*member);
      };
    } else if constexpr (std::is_same_v<M, std::vector<SceneObject*>>) {
      f.visit_refs = [member](Behaviour& b, const std::function<void(SceneObject*&)>& fn) {
        for (auto& p : static_cast<T&>(b).*member) fn(p);
      };
      f.append_ref = [member](Behaviour& b, SceneObject* o) { (static_cast<T&>(b).*member).push_back(o); };
    }
    info_.fields.push_back(std::move(f));
    return *this;
  }

  template <class R, class... A>
  Describe& op(const char* name, R (T::*fn)(A...)) {
    OpInfo o;
    o.name = name;
    o.arity = sizeof...(A);
    o.params = {detail::arg_kind_of<A>()...};
    o.call = [fn, n = std::string(name)](Behaviour& b, std::span<const Arg> args, std::string& error) {
      if (args.size() != sizeof...(A)) {
        error = n + " takes " + std::to_string(sizeof...(A)) + " argument(s), got " + std::to_string(args.size());
        return false;
      }
      return detail::invoke(static_cast<T&>(b), fn, args, error, std::index_sequence_for<A...>{});
    };
    info_.ops.push_back(std::move(o));
    return *this;
  }

  Describe& routine(const char* name, Routine (T::*fn)()) {
    info_.routines.push_back({name, [fn](Behaviour& b) { return (static_cast<T&>(b).*fn)(); }});
    return *this;
  }

 private:
  TypeInfo& info_;
};

template <class T>
const TypeInfo& type_info_of() {
  static const TypeInfo info = [] {
    TypeInfo t;
    t.name = T::kTypeName;
    Describe<T> d(t);
    T::describe(d);
    return t;
  }();
  return info;
}

}  // namespace plonky
