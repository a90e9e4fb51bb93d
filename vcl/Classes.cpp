/*
 * Copies persistent objects and keeps the tree of components that own one another. A copy starts
 * in the target's Assign and is handed to the source's AssignTo, whose base version refuses.
 * Ownership is held twice, as the owner's list and the child's back pointer, so insertion, removal
 * and destruction change both together. Arrivals and single removals are then announced down the
 * owner's tree.
 */
#include "vcl/Classes.h"

#include <algorithm>
#include <cctype>
#include <typeinfo>

#include "vcl/SysUtils.h"

namespace vcl {

namespace {

// The class name a user reads in a message: the mangled name minus the
// namespace and length prefixes where the ABI's format is recognisable.
std::string ClassNameOf(const TObject* object) {
    if (!object) return "nil";
    std::string name = typeid(*object).name();
    std::string plain;
    std::size_t i = 0;
    // Each counted part replaces the one before, so the last remains: N3vcl11TPersistentE gives
    // vcl, then TPersistent, and stops at E.
    if (i < name.size() && name[i] == 'N') ++i;
    while (i < name.size() && std::isdigit(static_cast<unsigned char>(name[i]))) {
        std::size_t length = 0;
        while (i < name.size() && std::isdigit(static_cast<unsigned char>(name[i])))
            length = length * 10 + static_cast<std::size_t>(name[i++] - '0');
        plain = name.substr(i, length);
        i += length;
    }
    return plain.empty() ? name : plain;
}

}  // namespace

void TPersistent::Assign(TPersistent* source) {
    if (!source) throw EConvertError("Cannot assign a nil to a " + ClassNameOf(this));
    source->AssignTo(this);
}

void TPersistent::AssignTo(TPersistent* dest) {
    throw EConvertError("Cannot assign a " + ClassNameOf(this) + " to a " + ClassNameOf(dest));
}

TComponent::TComponent(TComponent* owner) {
    if (owner) owner->InsertComponent(this);
}

TComponent::~TComponent() {
    state_ << csDestroying;
    DestroyComponents();
    // Derived destructors have already run, so whoever is notified here may compare the pointer
    // but not use the derived object.
    if (owner_) owner_->RemoveComponent(this);
}

void TComponent::SetName(const std::string& name) {
    if (name == name_) return;
    if (!name.empty() && !IsValidIdent(name))
        throw EComponentError("'" + name + "' is not a valid component name");
    if (!name.empty() && owner_) {
        TComponent* other = owner_->FindComponent(name);
        // Finding itself is allowed, so a component can change just the case of its name.
        if (other && other != this) throw EComponentError("A component named " + name + " already exists");
    }
    name_ = name;
}

TComponent* TComponent::FindComponent(const std::string& name) const {
    if (name.empty()) return nullptr;
    for (TComponent* c : components_)
        if (SameText(c->name_, name)) return c;
    return nullptr;
}

void TComponent::InsertComponent(TComponent* component) {
    if (!component || component->owner_ == this) return;
    // Checked before the old owner lets go, so a clash leaves the component where it was.
    if (!component->name_.empty() && FindComponent(component->name_))
        throw EComponentError("A component named " + component->name_ + " already exists");
    if (component->owner_) component->owner_->RemoveComponent(component);
    components_.push_back(component);
    component->owner_ = this;
    Notification(component, opInsert);
}

void TComponent::RemoveComponent(TComponent* component) {
    auto it = std::find(components_.begin(), components_.end(), component);
    if (it == components_.end()) return;
    components_.erase(it);
    component->owner_ = nullptr;
    Notification(component, opRemove);
}

void TComponent::DestroyComponents() {
    while (!components_.empty()) {
        TComponent* last = components_.back();
        components_.pop_back();
        // With the owner cleared, the destructor skips RemoveComponent, and siblings get no
        // opRemove. Taking the last entry afresh each time lets a destructor delete its siblings.
        last->owner_ = nullptr;
        delete last;
    }
}

// Leaves csReading set; SetLoading(false) clears both.
void TComponent::Loaded() { state_ >> csLoading; }

void TComponent::SetLoading(bool on) {
    if (on)
        state_ << csLoading << csReading;
    else
        state_ >> csLoading >> csReading;
}

void TComponent::SetDesigning(bool on) {
    if (on)
        state_ << csDesigning;
    else
        state_ >> csDesigning;
    for (TComponent* c : components_) c->SetDesigning(on);
}

void TComponent::Notification(TComponent* component, TOperation operation) {
    // Overrides must not change this list during the walk, as that would invalidate the iterators.
    for (auto it = components_.rbegin(); it != components_.rend(); ++it)
        if (*it != component) (*it)->Notification(component, operation);
}

}  // namespace vcl
