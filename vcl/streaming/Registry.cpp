/*
 * Answers questions about registered classes by walking from a class to its base, one name lookup
 * per step, and gathering what each class declares itself. The registry owns the class records in
 * registration order and searches them linearly. Derived classes come first in a walk, so the
 * nearest declaration wins. Each walk is capped, so a cycle of base names ends it instead of
 * hanging.
 */
#include "vcl/streaming/Registry.h"

#include <algorithm>

namespace vcl::streaming {

namespace {

// Bases are looked up by name when needed, so a registration may name a base
// registered later; a chain longer than this is a cycle.
constexpr int kMaxBaseChain = 64;

}  // namespace

// Null both for a class without a base and for one whose base name is not registered (yet), so
// walks simply end there.
const ClassInfo* ClassInfo::Base() const {
    if (BaseName.empty()) return nullptr;
    return Registry::Instance().Find(BaseName);
}

// Compares records by address and starts at this class, so a class inherits from itself; a null
// `other` gives false.
bool ClassInfo::InheritsFrom(const ClassInfo* other) const {
    int steps = 0;
    for (const ClassInfo* c = this; c && steps < kMaxBaseChain; c = c->Base(), ++steps) {
        if (c == other) return true;
    }
    return false;
}

int ClassInfo::Depth() const {
    int depth = 0;
    for (const ClassInfo* c = Base(); c && depth < kMaxBaseChain; c = c->Base()) ++depth;
    return depth;
}

const PropertyInfo* ClassInfo::FindProperty(std::string_view name) const {
    int steps = 0;
    for (const ClassInfo* c = this; c && steps < kMaxBaseChain; c = c->Base(), ++steps) {
        for (const PropertyInfo& p : c->OwnProperties) {
            if (SameText(p.Name, name)) return &p;
        }
    }
    return nullptr;
}

const FieldInfo* ClassInfo::FindField(std::string_view name) const {
    int steps = 0;
    for (const ClassInfo* c = this; c && steps < kMaxBaseChain; c = c->Base(), ++steps) {
        for (const FieldInfo& f : c->OwnFields) {
            if (SameText(f.Name, name)) return &f;
        }
    }
    return nullptr;
}

const MethodInfo* ClassInfo::FindMethod(std::string_view name) const {
    int steps = 0;
    for (const ClassInfo* c = this; c && steps < kMaxBaseChain; c = c->Base(), ++steps) {
        for (const MethodInfo& m : c->OwnMethods) {
            if (SameText(m.Name, name)) return &m;
        }
    }
    return nullptr;
}

std::vector<const PropertyInfo*> ClassInfo::Properties() const {
    std::vector<const ClassInfo*> chain;
    for (const ClassInfo* c = this; c && static_cast<int>(chain.size()) < kMaxBaseChain; c = c->Base()) {
        chain.push_back(c);
    }
    std::vector<const PropertyInfo*> result;
    // Runs from the root base down. With Color and Width in a base and Color again in a subclass,
    // the base's Color is erased and the result is Width, Color.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        for (const PropertyInfo& p : (*it)->OwnProperties) {
            std::erase_if(result, [&](const PropertyInfo* q) { return SameText(q->Name, p.Name); });
            result.push_back(&p);
        }
    }
    return result;
}

// Unlike Properties, this class's methods come first and a name redeclared along the chain stays
// in the list twice.
std::vector<const MethodInfo*> ClassInfo::Methods() const {
    std::vector<const MethodInfo*> result;
    int steps = 0;
    for (const ClassInfo* c = this; c && steps < kMaxBaseChain; c = c->Base(), ++steps) {
        for (const MethodInfo& m : c->OwnMethods) result.push_back(&m);
    }
    return result;
}

bool ClassInfo::Place(TComponent* component, TComponent* container) const {
    int steps = 0;
    for (const ClassInfo* c = this; c && steps < kMaxBaseChain; c = c->Base(), ++steps) {
        // The nearest class with a binder decides, even when it answers false; its bases are not
        // asked.
        if (c->BindContainer) return c->BindContainer(component, container);
    }
    return true;
}

TComponent* ClassInfo::Container(TComponent* component) const {
    int steps = 0;
    for (const ClassInfo* c = this; c && steps < kMaxBaseChain; c = c->Base(), ++steps) {
        if (c->ContainerOf) return c->ContainerOf(component);
    }
    return nullptr;
}

Registry& Registry::Instance() {
    static Registry registry;
    return registry;
}

ClassInfo& Registry::Add(std::string_view name, std::string_view base, std::type_index type) {
    auto it = std::find_if(classes_.begin(), classes_.end(),
                           [&](const auto& c) { return SameText(c->Name, name); });
    if (it == classes_.end()) {
        // Each record has its own allocation, so growth of the vector leaves references held by a
        // ClassBuilder valid. Registering again reuses the record's address, but pointers to its
        // old properties, fields and methods dangle.
        classes_.push_back(std::make_unique<ClassInfo>());
        it = std::prev(classes_.end());
    } else {
        **it = ClassInfo{};
    }
    ClassInfo& info = **it;
    info.Name = std::string(name);
    info.BaseName = std::string(base);
    info.Type = type;
    return info;
}

const ClassInfo* Registry::Find(std::string_view name) const {
    for (const auto& c : classes_) {
        if (SameText(c->Name, name)) return c.get();
    }
    return nullptr;
}

const ClassInfo* Registry::FindByType(std::type_index type) const {
    for (const auto& c : classes_) {
        if (c->Type == type) return c.get();
    }
    return nullptr;
}

const ClassInfo* Registry::FindClassOf(const TObject* object) const {
    if (!object) return nullptr;
    if (const ClassInfo* exact = FindByType(typeid(*object))) return exact;
    const ClassInfo* best = nullptr;
    for (const auto& c : classes_) {
        // For an object whose exact type is unregistered: among TPersistent (depth 0) and TFont
        // (depth 1), a TFont descendant gets TFont. On equal depth the earlier registration stays.
        // The first test skips records without IsInstance, as calling an empty std::function
        // throws.
        if (c->IsInstance && c->IsInstance(object) && (!best || c->Depth() > best->Depth())) best = c.get();
    }
    return best;
}

}  // namespace vcl::streaming
