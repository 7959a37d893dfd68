/*
 * Keeps the ownership tree: an owner lists its components and each points back at it, and both
 * sides change together. Free runs BeforeDestruction while the object is whole, then deletes it.
 * The destructor frees the owned components, then the plain objects in owned_, and last leaves the
 * owner's list.
 */
#include "platform/ui/Component.h"

#include "platform/text/StrFuncs.h"

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

TComponent::TComponent(TComponent* AOwner)
{
  if (AOwner)
    AOwner->InsertComponent(this);
}

TComponent::~TComponent()
{
  destroying_ = true;
  DestroyComponents();
  owned_.clear();
  if (owner_)
    owner_->RemoveComponent(this);
}

AnsiString TComponent::ClassName() const
{
  const char* mangled = typeid(*this).name();
  int status = 0;
  char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  AnsiString out = status == 0 && plain ? AnsiString(plain) : AnsiString(mangled);
  // The demangler allocates its result with malloc, and free accepts null when it failed.
  std::free(plain);
  // The class's own name, without the namespaces around it.
  const std::size_t colon = out.rfind("::");
  // A template's arguments may contain "::" themselves, so such a name stays whole.
  if (colon != AnsiString::npos && out.find('<') == AnsiString::npos)
    out = out.substr(colon + 2);
  return out;
}

void TComponent::SetName(const AnsiString& name) { name_ = name; }

TComponent* TComponent::FindComponent(const AnsiString& name) const
{
  if (name.empty())
    return nullptr;
  for (TComponent* c : components_)
    if (SameText(c->name_, name))
      return c;
  return nullptr;
}

void TComponent::InsertComponent(TComponent* component)
{
  if (!component || component->owner_ == this)
    return;
  if (component->owner_)
    component->owner_->RemoveComponent(component);
  components_.push_back(component);
  component->owner_ = this;
}

void TComponent::RemoveComponent(TComponent* component)
{
  auto it = std::find(components_.begin(), components_.end(), component);
  if (it == components_.end())
    return;
  components_.erase(it);
  component->owner_ = nullptr;
  Notification(component, true);
}

void TComponent::Notification(TComponent* /*component*/, bool /*removing*/) {}

void TComponent::DestroyComponents()
{
  // Takes the last entry anew each turn, because freeing one component may remove others from the
  // list. With owner_ cleared, its destructor does not call back into RemoveComponent.
  while (!components_.empty()) {
    TComponent* c = components_.back();
    components_.pop_back();
    c->owner_ = nullptr;
    Notification(c, true);
    c->Free();
  }
}

void TComponent::Free()
{
  if (destroying_)
    return;
  destroying_ = true;
  BeforeDestruction();
  delete this;
}
