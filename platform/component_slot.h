#pragma once
// A component slot of a scene object: empty, or one component of type T.
//
// It reads like std::optional (`if (o.text)`, `o.text->size`, `o.text.emplace()`,
// `o.text = TextLabel{}`, `o.text.reset()`), but the component lives on the
// heap, so an object carries one pointer per kind of component rather than
// room for every kind. Most objects hold two or three of the thirteen kinds,
// and a scene holds thousands of objects: inline, the empty slots alone took
// some 800 bytes an object.
//
// Copying a slot copies the component (a template instantiated is a deep
// copy). A pointer or reference to the component stays valid until the slot is
// emptied, emplaced again or destroyed; assigning a value to a full slot
// assigns into the component already there.
#include <cassert>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace plonky {

template <class T>
class ComponentSlot {
 public:
  ComponentSlot() = default;
  ComponentSlot(std::nullopt_t) {}  // NOLINT: reads like an empty optional
  ComponentSlot(const T& value) : p_(std::make_unique<T>(value)) {}  // NOLINT
  ComponentSlot(T&& value) : p_(std::make_unique<T>(std::move(value))) {}  // NOLINT
  ComponentSlot(const ComponentSlot& other) : p_(other.p_ ? std::make_unique<T>(*other.p_) : nullptr) {}
  ComponentSlot(ComponentSlot&&) noexcept = default;
  ~ComponentSlot() = default;

  ComponentSlot& operator=(const ComponentSlot& other) {
    if (this == &other) return *this;
    if (!other.p_) p_.reset();
    else if (p_) *p_ = *other.p_;
    else p_ = std::make_unique<T>(*other.p_);
    return *this;
  }
  ComponentSlot& operator=(ComponentSlot&&) noexcept = default;
  ComponentSlot& operator=(std::nullopt_t) {
    p_.reset();
    return *this;
  }
  ComponentSlot& operator=(const T& value) {
    if (p_) *p_ = value;
    else p_ = std::make_unique<T>(value);
    return *this;
  }
  ComponentSlot& operator=(T&& value) {
    if (p_) *p_ = std::move(value);
    else p_ = std::make_unique<T>(std::move(value));
    return *this;
  }

  template <class... Args>
  T& emplace(Args&&... args) {
    p_ = std::make_unique<T>(std::forward<Args>(args)...);
    return *p_;
  }
  void reset() { p_.reset(); }

  bool has_value() const { return p_ != nullptr; }
  explicit operator bool() const { return p_ != nullptr; }

  T* operator->() {
    assert(p_ && "component slot is empty");
    return p_.get();
  }
  const T* operator->() const {
    assert(p_ && "component slot is empty");
    return p_.get();
  }
  T& operator*() {
    assert(p_ && "component slot is empty");
    return *p_;
  }
  const T& operator*() const {
    assert(p_ && "component slot is empty");
    return *p_;
  }
  T& value() { return **this; }
  const T& value() const { return **this; }
  template <class U>
  T value_or(U&& fallback) const {
    return p_ ? *p_ : static_cast<T>(std::forward<U>(fallback));
  }

 private:
  std::unique_ptr<T> p_;
};

}  // namespace plonky
