#pragma once
// TComponent: named objects with an owner. The owner frees what it owns when it goes; a component
// that goes first takes itself out of its owner's list. Forms own their controls, menus, actions
// and timers this way and find them again by name.
#include "platform/classes/Object.h"
#include "platform/text/AnsiString.h"

#include <memory>
#include <vector>

class TComponent : public TPersistent {
public:
  explicit TComponent(TComponent* AOwner);
  ~TComponent() override;
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  // The class's own name ("TForm1"), for the modal responder and for messages.
  virtual AnsiString ClassName() const;

  const AnsiString& Name() const { return name_; }
  virtual void SetName(const AnsiString& name);
  int Tag() const { return tag_; }
  void SetTag(int tag) { tag_ = tag; }

  TComponent* Owner() const { return owner_; }
  int ComponentCount() const { return static_cast<int>(components_.size()); }
  TComponent* Components(int index) const { return components_.at(static_cast<std::size_t>(index)); }
  // The owned component of that name (ASCII letters compared without case), or nullptr.
  TComponent* FindComponent(const AnsiString& name) const;
  // Moves a component to another owner (nullptr: to nobody).
  void InsertComponent(TComponent* component);
  void RemoveComponent(TComponent* component);

  // Keeps a plain object (a timer, a list) for as long as this component lives.
  template <class T>
  T* Own(T* object)
  {
    owned_.emplace_back(object);
    return object;
  }

  // Frees the component the way the class library does: BeforeDestruction (a form's OnDestroy)
  // while the object is still whole, then the destructor.
  void Free();
  bool Destroying() const { return destroying_; }

protected:
  virtual void BeforeDestruction() {}
  // Another component this one refers to is going away.
  virtual void Notification(TComponent* component, bool removing);
  // Frees every owned component, last created first.
  void DestroyComponents();

private:
  friend struct TFreeDeleter;
  AnsiString name_;
  int tag_ = 0;
  TComponent* owner_ = nullptr;
  std::vector<TComponent*> components_;
  std::vector<std::unique_ptr<TObject>> owned_;
  bool destroying_ = false;
};

// For std::unique_ptr of components that are created and freed in one call.
struct TFreeDeleter {
  void operator()(TComponent* c) const
  {
    if (c)
      c->Free();
  }
};
template <class T>
using TOwnedPtr = std::unique_ptr<T, TFreeDeleter>;

inline void FreeAndNil(TComponent*& c)
{
  TComponent* tmp = c;
  c = nullptr;
  if (tmp)
    tmp->Free();
}
