#pragma once
// A singleton slot: one global place where a controller makes itself known.
// It refuses a second owner, and only its owner can clear it, so a late or
// duplicate object can never take over or empty a slot it does not hold.
#include <cassert>
#include <string>

namespace plonky {

class Log;

class SlotBase {
 public:
  explicit SlotBase(const char* name) : name_(name) {}
  const char* name() const { return name_; }
  virtual void reset() = 0;  // scene reload only: the scene is gone, so are the owners

 protected:
  ~SlotBase() = default;
  static void refuse(const char* slot, Log* log);

 private:
  const char* name_;
};

template <class T>
class Slot final : public SlotBase {
 public:
  using SlotBase::SlotBase;

  // True when `self` holds the slot afterwards.
  bool claim(T* self, Log* log = nullptr) {
    if (owner_ && owner_ != self) {
      refuse(name(), log);
      return false;
    }
    owner_ = self;
    return true;
  }
  void release(const T* self) {
    if (owner_ == self) owner_ = nullptr;
  }
  void reset() override { owner_ = nullptr; }

  T* get() const { return owner_; }
  explicit operator bool() const { return owner_ != nullptr; }
  T* operator->() const {
    assert(owner_ && "singleton slot used before its controller registered");
    return owner_;
  }

 private:
  T* owner_ = nullptr;
};

}  // namespace plonky
