#pragma once
// The root of the class hierarchy and the shape of events: handlers are std::function members
// named as the class library names them (OnClick, OnChange), called with the sender.
#include <cstdint>
#include <functional>

class TObject {
public:
  virtual ~TObject() = default;
};

// Persistent objects copy themselves with Assign; a class that cannot take the source raises
// EConvertError with the class library's "cannot assign" text.
class TPersistent : public TObject {
public:
  virtual void Assign(const TPersistent& source);
protected:
  virtual void AssignTo(TPersistent& dest) const;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

// Lists keep integers in their object slots as often as pointers.
inline void* IntToObj(std::intptr_t v) { return reinterpret_cast<void*>(v); }
inline int ObjToInt(const void* p) { return static_cast<int>(reinterpret_cast<std::intptr_t>(p)); }
