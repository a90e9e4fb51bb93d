#pragma once
// The platform's Classes unit: the object roots, string lists, components
// with owners, and events as closures (an object and one of its member
// functions).
#include <cstdint>
#include <functional>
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

enum TDuplicates { dupIgnore, dupAccept, dupError };

// A list index outside the list, or an operation the list does not allow.
class EListError : public Exception {
public:
    using Exception::Exception;
};

class EStringListError : public EListError {
public:
    using EListError::EListError;
};

// A list of strings, each with an object beside it that the list does not
// own. Text joins the strings with sLineBreak after each; CommaText and
// DelimitedText quote a string that holds a blank, the quote character or
// the delimiter. Changes between BeginUpdate and EndUpdate notify once, at
// the last EndUpdate.
class TStrings : public TPersistent {
public:
    virtual int Count() const = 0;
    virtual std::string Strings(int index) const = 0;
    virtual void SetStrings(int index, const std::string& value);
    std::string operator[](int index) const { return Strings(index); }
    virtual TObject* Objects(int index) const;
    virtual void SetObjects(int index, TObject* object);

    // The index the string went to.
    virtual int Add(const std::string& s);
    int AddObject(const std::string& s, TObject* object);
    void AddStrings(const TStrings* strings);
    virtual void Insert(int index, const std::string& s) = 0;
    void InsertObject(int index, const std::string& s, TObject* object);
    virtual void Delete(int index) = 0;
    virtual void Clear() = 0;
    virtual void Exchange(int index1, int index2);
    virtual void Move(int current_index, int new_index);
    // -1 when absent; compared as the list compares (CompareStrings).
    virtual int IndexOf(const std::string& s) const;
    int IndexOfObject(const TObject* object) const;
    bool Equals(const TStrings* strings) const;

    std::string Text() const;
    // Breaks at CR, LF and CR LF; a break at the end starts no string.
    virtual void SetText(const std::string& text);
    std::string CommaText() const;
    void SetCommaText(const std::string& text);
    std::string DelimitedText() const;
    // Strings end at the delimiter or a blank outside quotes; "" in
    // quotes stands for one quote character.
    void SetDelimitedText(const std::string& text);
    char Delimiter() const { return delimiter_; }
    void SetDelimiter(char value) { delimiter_ = value; }
    char QuoteChar() const { return quote_char_; }
    void SetQuoteChar(char value) { quote_char_ = value; }

    void BeginUpdate();
    void EndUpdate();
    int UpdateCount() const { return update_count_; }

    void Assign(TPersistent* source) override;

protected:
    // Called with true at the first BeginUpdate and false at the last
    // EndUpdate.
    virtual void SetUpdateState(bool updating);
    // Below, equal to or above zero; without regard to ASCII case here.
    virtual int CompareStrings(const std::string& a, const std::string& b) const;
    [[noreturn]] static void IndexError(int index);

private:
    std::string Delimited(char delimiter) const;
    void SetDelimited(const std::string& text, char delimiter);

    int update_count_ = 0;
    char delimiter_ = ',';
    char quote_char_ = '"';
};

// The platform's own string list. Sorted keeps the strings in order
// (Add finds their place; Insert and SetStrings refuse), and Duplicates
// says what Add does with a string a sorted list already holds. OnChanging
// runs before and OnChange after each change, except inside BeginUpdate.
class TStringList : public TStrings {
public:
    TStringList() = default;
    ~TStringList() override;

    int Count() const override { return static_cast<int>(items_.size()); }
    std::string Strings(int index) const override;
    void SetStrings(int index, const std::string& value) override;
    TObject* Objects(int index) const override;
    void SetObjects(int index, TObject* object) override;

    int Add(const std::string& s) override;
    void Insert(int index, const std::string& s) override;
    void Delete(int index) override;
    void Clear() override;
    void Exchange(int index1, int index2) override;
    int IndexOf(const std::string& s) const override;
    // On a sorted list: true when found; `index` is where it is or would go.
    bool Find(const std::string& s, int& index) const;
    void Sort();
    // Orders an unsorted list by `compare` (below zero: the first index
    // goes first); it stays unsorted.
    void CustomSort(int (*compare)(TStringList* list, int index1, int index2));

    bool Sorted() const { return sorted_; }
    void SetSorted(bool value);
    TDuplicates Duplicates() const { return duplicates_; }
    void SetDuplicates(TDuplicates value) { duplicates_ = value; }
    bool CaseSensitive() const { return case_sensitive_; }
    void SetCaseSensitive(bool value);

    TNotifyEvent OnChange;
    TNotifyEvent OnChanging;

protected:
    virtual void Changing();
    virtual void Changed();
    void SetUpdateState(bool updating) override;
    int CompareStrings(const std::string& a, const std::string& b) const override;

private:
    struct Item {
        std::string text;
        TObject* object = nullptr;
    };
    void InsertItem(int index, const std::string& s, TObject* object);
    void CheckIndex(int index) const;
    void SortBy(const std::function<bool(const Item&, const Item&)>& less);

    std::vector<Item> items_;
    bool sorted_ = false;
    bool case_sensitive_ = false;
    TDuplicates duplicates_ = dupIgnore;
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

// Streams and files: a file that cannot be opened or created raises
// EFOpenError or EFCreateError, data that cannot be read EReadError and a
// failed write EWriteError.
class EStreamError : public Exception {
public:
    using Exception::Exception;
};
class EFileStreamError : public EStreamError {
public:
    using EStreamError::EStreamError;
};
class EFCreateError : public EFileStreamError {
public:
    using EFileStreamError::EFileStreamError;
};
class EFOpenError : public EFileStreamError {
public:
    using EFileStreamError::EFileStreamError;
};
class EFilerError : public EStreamError {
public:
    using EStreamError::EStreamError;
};
// Data that cannot be read. From a form definition the message names the
// line and what was expected there.
class EReadError : public EFilerError {
public:
    explicit EReadError(std::string message) : EFilerError(std::move(message)) {}
    EReadError(int line, const std::string& what)
        : EFilerError("Line " + std::to_string(line) + ": " + what), line_(line) {}
    // 0 for data that is no definition.
    int Line() const { return line_; }

private:
    int line_ = 0;
};
class EWriteError : public EFilerError {
public:
    using EFilerError::EFilerError;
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

    // Where a designer shows a component that has no window (a dialog, a
    // menu): Left in the low 16 bits, Top in the high 16; definitions
    // store it as Left and Top.
    std::uint32_t DesignInfo() const { return design_info_; }
    void SetDesignInfo(std::uint32_t value) { design_info_ = value; }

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
    std::uint32_t design_info_ = 0;
    std::vector<TComponent*> components_;
};

}  // namespace vcl
