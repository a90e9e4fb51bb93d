// The Classes unit's string list (declared in Classes.h): strings kept in
// a vector, sorted on request, with its change notifications.
#include <algorithm>
#include <string>
#include <utility>

#include "vcl/Classes.h"

namespace vcl {

TStringList::~TStringList() {
    // The list's last words are no notification.
    OnChange = nullptr;
    OnChanging = nullptr;
}

// IndexError throws, so whatever follows a CheckIndex call may use the index without another test.
void TStringList::CheckIndex(int index) const {
    if (index < 0 || index >= Count()) IndexError(index);
}

std::string TStringList::Strings(int index) const {
    CheckIndex(index);
    return items_[static_cast<std::size_t>(index)].text;
}

// A sorted list refuses this because Find bisects, and a string replaced in place could end up out
// of order. Both checks come before Changing, so a refused call sends no notification.
void TStringList::SetStrings(int index, const std::string& value) {
    if (sorted_) throw EStringListError("Operation not allowed on sorted list");
    CheckIndex(index);
    Changing();
    items_[static_cast<std::size_t>(index)].text = value;
    Changed();
}

TObject* TStringList::Objects(int index) const {
    CheckIndex(index);
    return items_[static_cast<std::size_t>(index)].object;
}

void TStringList::SetObjects(int index, TObject* object) {
    CheckIndex(index);
    Changing();
    items_[static_cast<std::size_t>(index)].object = object;
    Changed();
}

// On an unsorted list the string goes to the end and duplicates_ is not consulted. On a sorted one
// Find overwrites index even when it returns false, giving the place that keeps the order: adding
// "b" to "a", "c" inserts at 1. With dupIgnore the result is the index of the string already
// there.
int TStringList::Add(const std::string& s) {
    int index = Count();
    if (sorted_ && Find(s, index)) {
        if (duplicates_ == dupIgnore) return index;
        if (duplicates_ == dupError) throw EStringListError("String list does not allow duplicates");
    }
    InsertItem(index, s, nullptr);
    return index;
}

// An index equal to Count() is accepted and appends.
void TStringList::Insert(int index, const std::string& s) {
    if (sorted_) throw EStringListError("Operation not allowed on sorted list");
    if (index < 0 || index > Count()) IndexError(index);
    InsertItem(index, s, nullptr);
}

// Checks neither range nor order; Add and Insert settle both before calling.
void TStringList::InsertItem(int index, const std::string& s, TObject* object) {
    Changing();
    items_.insert(items_.begin() + index, Item{s, object});
    Changed();
}

void TStringList::Delete(int index) {
    CheckIndex(index);
    Changing();
    items_.erase(items_.begin() + index);
    Changed();
}

void TStringList::Clear() {
    if (items_.empty()) return;
    Changing();
    items_.clear();
    Changed();
}

void TStringList::Exchange(int index1, int index2) {
    CheckIndex(index1);
    CheckIndex(index2);
    Changing();
    std::swap(items_[static_cast<std::size_t>(index1)], items_[static_cast<std::size_t>(index2)]);
    Changed();
}

int TStringList::IndexOf(const std::string& s) const {
    if (!sorted_) return TStrings::IndexOf(s);
    int index = 0;
    return Find(s, index) ? index : -1;
}

// Needs items ordered by CompareStrings. A match does not stop the search but pulls high down to
// it, so low ends at the first equal string, or at the insertion point if there is none. For "b"
// in "a", "b", "b", "c", mid goes 2, 1, 0 and index becomes 1.
bool TStringList::Find(const std::string& s, int& index) const {
    // The first of equal strings, so dupAccept adds before them.
    int low = 0, high = Count();
    bool found = false;
    while (low < high) {
        const int mid = low + (high - low) / 2;
        const int c = CompareStrings(items_[static_cast<std::size_t>(mid)].text, s);
        if (c < 0) {
            low = mid + 1;
        } else {
            if (c == 0) found = true;
            high = mid;
        }
    }
    index = low;
    return found;
}

void TStringList::SortBy(const std::function<bool(const Item&, const Item&)>& less) {
    Changing();
    std::stable_sort(items_.begin(), items_.end(), less);
    Changed();
}

void TStringList::Sort() {
    if (sorted_ || Count() < 2) return;
    SortBy([this](const Item& a, const Item& b) { return CompareStrings(a.text, b.text) < 0; });
}

// compare receives indexes into the list as it stood before the call, which holds because only
// order is rearranged while it runs. If it throws, the items are untouched and no notification has
// gone out.
void TStringList::CustomSort(int (*compare)(TStringList* list, int index1, int index2)) {
    if (sorted_ || !compare || Count() < 2) return;
    // The comparison reads the list by index, so it sorts a permutation
    // and the items move once, at the end.
    std::vector<int> order(items_.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return compare(this, a, b) < 0; });
    Changing();
    std::vector<Item> sorted;
    sorted.reserve(items_.size());
    for (int i : order) sorted.push_back(std::move(items_[static_cast<std::size_t>(i)]));
    items_ = std::move(sorted);
    Changed();
}

void TStringList::SetSorted(bool value) {
    if (value == sorted_) return;
    // Sort must run before the flag is set, since it returns at once on a list marked sorted.
    if (value) Sort();
    sorted_ = value;
}

void TStringList::SetCaseSensitive(bool value) {
    if (value == case_sensitive_) return;
    case_sensitive_ = value;
    // The case rule changes the order ("B" precedes "a" only when case counts), so Find would miss
    // strings without a new sort. The flag is lowered for the moment because Sort skips a sorted
    // list.
    if (sorted_) {
        sorted_ = false;
        Sort();
        sorted_ = true;
    }
}

void TStringList::Changing() {
    if (UpdateCount() == 0) OnChanging(this);
}

void TStringList::Changed() {
    if (UpdateCount() == 0) OnChange(this);
}

// BeginUpdate calls this before raising the count and EndUpdate after lowering it to zero, so both
// notifications pass the UpdateCount test and a whole batch sends one pair.
void TStringList::SetUpdateState(bool updating) {
    if (updating)
        Changing();
    else
        Changed();
}

// Sort and Find both compare through here, which keeps the order and the search in agreement.
int TStringList::CompareStrings(const std::string& a, const std::string& b) const {
    if (case_sensitive_) return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
    return TStrings::CompareStrings(a, b);
}

}  // namespace vcl
