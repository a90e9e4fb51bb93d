#pragma once
// The platform's Classes unit: the object roots, components with owners,
// and events as closures (an object and one of its member functions).
#include <string>
#include <vector>

#include "vcl/SysUtils.h"
#include "vcl/System.h"

namespace vcl {

class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;
};

// A method pointer bound to its object, as the platform's `procedure of
// object`. Equal when both the object and the member function are equal,
// which lets a writer find the name of the published method an event holds.
template <class... Args>
class TMethodEvent {
public:
    using Code = void (TObject::*)(Args...);

    TMethodEvent() = default;
    TMethodEvent(std::nullptr_t) {}
    template <class T>
    TMethodEvent(T* data, void (T::*code)(Args...))
        : data_(data), code_(static_cast<Code>(code)) {}

    explicit operator bool() const { return data_ != nullptr && code_ != nullptr; }
    void operator()(Args... args) const {
        if (*this) (data_->*code_)(args...);
    }
    TObject* Data() const { return data_; }
    Code CodePtr() const { return code_; }
    friend bool operator==(const TMethodEvent&, const TMethodEvent&) = default;

private:
    TObject* data_ = nullptr;
    Code code_ = nullptr;
};

using TNotifyEvent = TMethodEvent<TObject* /*Sender*/>;

enum TShiftStateEnum { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = TSet<TShiftStateEnum>;

struct TPoint {
    int X = 0;
    int Y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    friend bool operator==(const TRect&, const TRect&) = default;
};

inline TPoint Point(int x, int y) { return {x, y}; }
inline TRect Rect(int left, int top, int right, int bottom) { return {left, top, right, bottom}; }

class TPersistent : public TObject {
public:
    // Copies every attribute of `source`; throws EConvertError when the
    // classes do not fit, as the platform does.
    virtual void Assign(TPersistent* source);

protected:
    virtual void AssignTo(TPersistent* dest);
};

enum TComponentStateEnum {
    csLoading, csReading, csWriting, csDestroying, csDesigning, csAncestor, csUpdating, csFixups,
};
using TComponentState = TSet<TComponentStateEnum>;

enum TOperation { opInsert, opRemove };

// A component name that is no identifier or is taken by another component
// of the same owner.
class EComponentError : public Exception {
public:
    using Exception::Exception;
};

// A component belongs to its owner, which releases it; deleting a component
// directly takes it out of its owner first.
class TComponent : public TPersistent {
public:
    explicit TComponent(TComponent* owner);
    ~TComponent() override;

    TComponent* Owner() const { return owner_; }
    const std::string& Name() const { return name_; }
    void SetName(const std::string& name);

    TComponentState ComponentState() const { return state_; }

    int ComponentCount() const { return static_cast<int>(components_.size()); }
    TComponent* Components(int index) const { return components_.at(static_cast<std::size_t>(index)); }
    TComponent* FindComponent(const std::string& name) const;

    void InsertComponent(TComponent* component);
    void RemoveComponent(TComponent* component);
    // Releases every owned component, the most recently inserted first.
    void DestroyComponents();

    // Called by the reader once every property of the definition is set.
    virtual void Loaded();

    // The reader's and the designer's switches.
    void SetLoading(bool on);
    void SetDesigning(bool on);

protected:
    virtual void Notification(TComponent* component, TOperation operation);
    void SetComponentState(TComponentState state) { state_ = state; }

private:
    TComponent* owner_ = nullptr;
    std::string name_;
    TComponentState state_;
    std::vector<TComponent*> components_;
};

}  // namespace vcl
