// The Classes unit's string lists (declared in Classes.h): what every list
// does over its strings, joining and splitting them as text.
#include <algorithm>
#include <string>

#include "vcl/Classes.h"
#include "vcl/SysUtils.h"

namespace vcl {

namespace {

bool IsBlank(char c) { return c != '\0' && static_cast<unsigned char>(c) <= ' '; }

}  // namespace

// Replaces by delete and insert, so the string's object is fetched first and handed to
// InsertObject, or it would be lost with the deleted entry.
void TStrings::SetStrings(int index, const std::string& value) {
    TObject* object = Objects(index);
    Delete(index);
    InsertObject(index, value, object);
}

// The base list keeps no objects: a valid index gives null, and an index outside 0 to Count() - 1
// raises through IndexError. SetObjects applies the same check and drops the object.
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
    // The object goes to the index Add returned, not to an assumed last place, so string and
    // object stay paired wherever Add put the string.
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
        // The update has to be closed on the way out too; otherwise update_count_ stays above zero
        // and SetUpdateState(false) is not reached by later balanced calls.
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TStrings::InsertObject(int index, const std::string& s, TObject* object) {
    Insert(index, s);
    SetObjects(index, object);
}

// Strings and objects are all copied out before the first write, as writing index1 destroys what
// index2 is to receive. SetStrings keeps the object already at its index, hence the SetObjects
// after each one.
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

// new_index is the place the string has once the move is done: with a, b, c, d, Move(0, 2) deletes
// a, leaving b, c, d, and inserts it at 2, giving b, c, a, d. Equal indexes return before any
// range check.
void TStrings::Move(int current_index, int new_index) {
    if (current_index == new_index) return;
    const std::string s = Strings(current_index);
    TObject* object = Objects(current_index);
    // Checked before Delete, while Count() still includes the string; a bad target found later
    // would leave the string removed and not put back.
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

// Returns the first match in list order, or -1. Equality is what CompareStrings says, here without
// regard to ASCII case, so "abc" finds "ABC"; a caller needing the exact string compares again, as
// TComboBox::MatchText does.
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

// Unlike IndexOf, this compares the strings exactly, case included, and in order. Objects,
// delimiter and quote character play no part.
bool TStrings::Equals(const TStrings* strings) const {
    if (!strings || strings->Count() != Count()) return false;
    for (int i = 0; i < Count(); ++i)
        if (Strings(i) != strings->Strings(i)) return false;
    return true;
}

// The last string gets a break as well: "a" and "b" give "a\nb\n". SetText reads that back as two
// strings, because a break at the end starts no further one.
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
            // Testing '\r' before '\n' makes a "\r\n" pair one break, while either alone also ends
            // a line. "a\r\n\r\nb" thus gives "a", "" and "b".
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
        // Quotes are needed where SetDelimited would otherwise split or misread the string. With
        // ',' and '"', the strings a, b c and d"e become a,"b c","d""e". An empty string among
        // others stays bare, as in a,,b.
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

// Rebuilds the list from what Delimited writes, and is looser: blanks separate unquoted strings as
// a delimiter does, so "a b,c" with ',' gives a, b and c. Blanks around a delimiter are dropped.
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
                        // Two quote characters in a row stand for one within the string; a single
                        // one closes it. Without a closing one, the string runs to the end of the
                        // text.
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

// Calls nest, and only the outermost pair reaches SetUpdateState. The count rises after that call
// here and falls before it in EndUpdate, so the hook sees a count of zero both times.
void TStrings::BeginUpdate() {
    if (update_count_ == 0) SetUpdateState(true);
    ++update_count_;
}

void TStrings::EndUpdate() {
    // An EndUpdate without a matching BeginUpdate is ignored, keeping the count from going
    // negative.
    if (update_count_ == 0) return;
    if (--update_count_ == 0) SetUpdateState(false);
}

void TStrings::Assign(TPersistent* source) {
    auto* strings = dynamic_cast<TStrings*>(source);
    if (!strings) return TPersistent::Assign(source);
    // Assigning a list to itself must stop here, since Clear would empty the source before
    // AddStrings reads it.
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

// Decides which strings IndexOf takes as equal.
int TStrings::CompareStrings(const std::string& a, const std::string& b) const { return CompareText(a, b); }

void TStrings::IndexError(int index) {
    throw EStringListError("List index out of bounds (" + std::to_string(index) + ")");
}

}  // namespace vcl
