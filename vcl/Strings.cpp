// The Classes unit's string lists (declared in Classes.h).
#include <algorithm>
#include <cctype>
#include <string>
#include <utility>

#include "vcl/Classes.h"

namespace vcl {

namespace {

int CompareFolded(const std::string& a, const std::string& b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const int x = std::tolower(static_cast<unsigned char>(a[i]));
        const int y = std::tolower(static_cast<unsigned char>(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool IsBlank(char c) { return c != '\0' && static_cast<unsigned char>(c) <= ' '; }

}  // namespace

void TStrings::SetStrings(int index, const std::string& value) {
    TObject* object = Objects(index);
    Delete(index);
    InsertObject(index, value, object);
}

TObject* TStrings::Objects(int index) const {
    if (index < 0 || index >= Count()) IndexError(index);
    return nullptr;
}

void TStrings::SetObjects(int index, TObject*) {
    if (index < 0 || index >= Count()) IndexError(index);
}

int TStrings::Add(const std::string& s) {
    const int index = Count();
    Insert(index, s);
    return index;
}

int TStrings::AddObject(const std::string& s, TObject* object) {
    const int index = Add(s);
    SetObjects(index, object);
    return index;
}

void TStrings::AddStrings(const TStrings* strings) {
    if (!strings) return;
    // Adding a list to itself adds each string once.
    const int count = strings->Count();
    BeginUpdate();
    try {
        for (int i = 0; i < count; ++i) AddObject(strings->Strings(i), strings->Objects(i));
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TStrings::InsertObject(int index, const std::string& s, TObject* object) {
    Insert(index, s);
    SetObjects(index, object);
}

void TStrings::Exchange(int index1, int index2) {
    const std::string s1 = Strings(index1), s2 = Strings(index2);
    TObject* o1 = Objects(index1);
    TObject* o2 = Objects(index2);
    BeginUpdate();
    try {
        SetStrings(index1, s2);
        SetObjects(index1, o2);
        SetStrings(index2, s1);
        SetObjects(index2, o1);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TStrings::Move(int current_index, int new_index) {
    if (current_index == new_index) return;
    const std::string s = Strings(current_index);
    TObject* object = Objects(current_index);
    if (new_index < 0 || new_index >= Count()) IndexError(new_index);
    BeginUpdate();
    try {
        Delete(current_index);
        InsertObject(new_index, s, object);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

int TStrings::IndexOf(const std::string& s) const {
    for (int i = 0; i < Count(); ++i)
        if (CompareStrings(Strings(i), s) == 0) return i;
    return -1;
}

int TStrings::IndexOfObject(const TObject* object) const {
    for (int i = 0; i < Count(); ++i)
        if (Objects(i) == object) return i;
    return -1;
}

bool TStrings::Equals(const TStrings* strings) const {
    if (!strings || strings->Count() != Count()) return false;
    for (int i = 0; i < Count(); ++i)
        if (Strings(i) != strings->Strings(i)) return false;
    return true;
}

std::string TStrings::Text() const {
    std::string text;
    for (int i = 0; i < Count(); ++i) {
        text += Strings(i);
        text += sLineBreak;
    }
    return text;
}

void TStrings::SetText(const std::string& text) {
    BeginUpdate();
    try {
        Clear();
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = start;
            while (end < text.size() && text[end] != '\n' && text[end] != '\r') ++end;
            Add(text.substr(start, end - start));
            if (end < text.size() && text[end] == '\r') ++end;
            if (end < text.size() && text[end] == '\n') ++end;
            start = end;
        }
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

std::string TStrings::CommaText() const { return Delimited(','); }
void TStrings::SetCommaText(const std::string& text) { SetDelimited(text, ','); }
std::string TStrings::DelimitedText() const { return Delimited(delimiter_); }
void TStrings::SetDelimitedText(const std::string& text) { SetDelimited(text, delimiter_); }

std::string TStrings::Delimited(char delimiter) const {
    // A lone empty string would otherwise read back as no string at all.
    if (Count() == 1 && Strings(0).empty()) return std::string(2, quote_char_);
    std::string out;
    for (int i = 0; i < Count(); ++i) {
        const std::string s = Strings(i);
        const bool quote = std::any_of(s.begin(), s.end(), [&](char c) {
            return static_cast<unsigned char>(c) <= ' ' || c == quote_char_ || c == delimiter;
        });
        if (i) out += delimiter;
        if (!quote) {
            out += s;
            continue;
        }
        out += quote_char_;
        for (char c : s) {
            out += c;
            if (c == quote_char_) out += c;
        }
        out += quote_char_;
    }
    return out;
}

void TStrings::SetDelimited(const std::string& text, char delimiter) {
    BeginUpdate();
    try {
        Clear();
        std::size_t p = 0;
        const std::size_t n = text.size();
        while (p < n && IsBlank(text[p])) ++p;
        while (p < n) {
            std::string s;
            if (text[p] == quote_char_) {
                ++p;
                while (p < n) {
                    if (text[p] == quote_char_) {
                        if (p + 1 < n && text[p + 1] == quote_char_) {
                            s += quote_char_;
                            p += 2;
                            continue;
                        }
                        ++p;
                        break;
                    }
                    s += text[p++];
                }
            } else {
                const std::size_t start = p;
                while (p < n && static_cast<unsigned char>(text[p]) > ' ' && text[p] != delimiter) ++p;
                s = text.substr(start, p - start);
            }
            Add(s);
            while (p < n && IsBlank(text[p])) ++p;
            if (p < n && text[p] == delimiter) {
                // A delimiter at the very end stands before one more, empty string.
                if (p + 1 == n) Add("");
                ++p;
                while (p < n && IsBlank(text[p])) ++p;
            }
        }
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TStrings::BeginUpdate() {
    if (update_count_ == 0) SetUpdateState(true);
    ++update_count_;
}

void TStrings::EndUpdate() {
    if (update_count_ == 0) return;
    if (--update_count_ == 0) SetUpdateState(false);
}

void TStrings::Assign(TPersistent* source) {
    auto* strings = dynamic_cast<TStrings*>(source);
    if (!strings) return TPersistent::Assign(source);
    if (strings == this) return;
    BeginUpdate();
    try {
        Clear();
        delimiter_ = strings->delimiter_;
        quote_char_ = strings->quote_char_;
        AddStrings(strings);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TStrings::SetUpdateState(bool) {}

int TStrings::CompareStrings(const std::string& a, const std::string& b) const { return CompareFolded(a, b); }

void TStrings::IndexError(int index) {
    throw EStringListError("List index out of bounds (" + std::to_string(index) + ")");
}

TStringList::~TStringList() {
    // The list's last words are no notification.
    OnChange = nullptr;
    OnChanging = nullptr;
}

void TStringList::CheckIndex(int index) const {
    if (index < 0 || index >= Count()) IndexError(index);
}

std::string TStringList::Strings(int index) const {
    CheckIndex(index);
    return items_[static_cast<std::size_t>(index)].text;
}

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

int TStringList::Add(const std::string& s) {
    int index = Count();
    if (sorted_ && Find(s, index)) {
        if (duplicates_ == dupIgnore) return index;
        if (duplicates_ == dupError) throw EStringListError("String list does not allow duplicates");
    }
    InsertItem(index, s, nullptr);
    return index;
}

void TStringList::Insert(int index, const std::string& s) {
    if (sorted_) throw EStringListError("Operation not allowed on sorted list");
    if (index < 0 || index > Count()) IndexError(index);
    InsertItem(index, s, nullptr);
}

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
    if (value) Sort();
    sorted_ = value;
}

void TStringList::SetCaseSensitive(bool value) {
    if (value == case_sensitive_) return;
    case_sensitive_ = value;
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

void TStringList::SetUpdateState(bool updating) {
    if (updating)
        Changing();
    else
        Changed();
}

int TStringList::CompareStrings(const std::string& a, const std::string& b) const {
    if (case_sensitive_) return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
    return CompareFolded(a, b);
}

}  // namespace vcl
