// String lists: editing, sorting with each duplicates rule, the text forms
// (Text, CommaText) both ways, the change notifications and their batching.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vcl/Classes.h"

namespace controls_test {
namespace {

using vcl::EStringListError;
using vcl::TObject;
using vcl::TStringList;

// Copies the strings out so that a whole list can be compared in one check, and a failure prints
// both sides in full.
std::vector<std::string> Items(const vcl::TStrings& list) {
    std::vector<std::string> out;
    for (int i = 0; i < list.Count(); ++i) out.push_back(list[i]);
    return out;
}

using Strings = std::vector<std::string>;

// Counts OnChanging and OnChange, and what the list held at each OnChange.
class Watcher : public TObject {
public:
    // Takes over both event slots of the list. Edits made before the watcher is built are not
    // counted, which lets a test fill the list first.
    explicit Watcher(TStringList& list) {
        list.OnChanging = vcl::TNotifyEvent(this, &Watcher::Changing);
        list.OnChange = vcl::TNotifyEvent(this, &Watcher::Changed);
    }
    void Changing(TObject*) { ++changing; }
    // The cast holds because the handlers are bound to a TStringList, which passes itself as
    // sender. Storing CommaText here captures the list as it is during the event, so a
    // notification sent too early would show the old content.
    void Changed(TObject* sender) {
        ++changed;
        seen.push_back(static_cast<TStringList*>(sender)->CommaText());
    }
    int changing = 0;
    int changed = 0;
    Strings seen;
};

TEST(StringList, EditsKeepOrderAndObjects) {
    TStringList list;
    TObject tag;
    EXPECT_EQ(list.Add("one"), 0);
    EXPECT_EQ(list.AddObject("three", &tag), 1);
    list.Insert(1, "two");
    EXPECT_EQ(Items(list), (Strings{"one", "two", "three"}));
    EXPECT_EQ(list.Objects(2), &tag);
    EXPECT_EQ(list.IndexOfObject(&tag), 2);
    // From one, two, three this gives zero, two, three, and the exchange then swaps the ends,
    // taking the tag from index 2 to 0.
    list.SetStrings(0, "zero");
    list.Exchange(0, 2);
    EXPECT_EQ(Items(list), (Strings{"three", "two", "zero"}));
    EXPECT_EQ(list.Objects(0), &tag) << "an object moves with its string";
    // Move takes the string out and puts it back so that it ends at index 2; the two others shift
    // down by one. Exchange would have left "two" in the middle.
    list.Move(0, 2);
    EXPECT_EQ(Items(list), (Strings{"two", "zero", "three"}));
    EXPECT_EQ(list.Objects(2), &tag);
    list.Delete(1);
    EXPECT_EQ(Items(list), (Strings{"two", "three"}));
    EXPECT_EQ(list.IndexOf("THREE"), 1) << "not case sensitive by default";
    EXPECT_EQ(list.IndexOf("four"), -1);
    list.SetCaseSensitive(true);
    EXPECT_EQ(list.IndexOf("THREE"), -1);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

TEST(StringList, IndexesOutsideTheListRaise) {
    TStringList list;
    list.Add("a");
    EXPECT_THROW(list.Strings(1), EStringListError);
    EXPECT_THROW(list.Strings(-1), EStringListError);
    EXPECT_THROW(list.Delete(1), EStringListError);
    EXPECT_THROW(list.Insert(2, "x"), EStringListError);
    EXPECT_THROW(list.SetObjects(3, nullptr), EStringListError);
    // The target of Move must be an index that exists. With one string, 1 is refused here,
    // although Insert accepts it as the end of the list.
    EXPECT_THROW(list.Move(0, 1), EStringListError);
    try {
        list.Strings(5);
    } catch (const EStringListError& e) {
        EXPECT_EQ(e.Message(), "List index out of bounds (5)");
    }
    EXPECT_EQ(Items(list), (Strings{"a"})) << "a failed call changes nothing";
    list.Insert(1, "b");
    EXPECT_EQ(Items(list), (Strings{"a", "b"})) << "inserting at the end is allowed";
}

// One duplicates rule, with the list expected after a fourth string that equals one already there,
// and whether adding that string raises.
struct SortCase {
    const char* name;
    vcl::TDuplicates duplicates;
    Strings expected;
    bool raises;
};

class SortedAdd : public ::testing::TestWithParam<SortCase> {};

// Sorting is switched on before the first Add, so each string is placed as it comes in: pear,
// Apple, fig end up as Apple, fig, pear. "FIG" then equals "fig" because case is ignored, and the
// rule decides what happens to it.
TEST_P(SortedAdd, FindsThePlaceAndAppliesTheRule) {
    TStringList list;
    list.SetSorted(true);
    list.SetDuplicates(GetParam().duplicates);
    for (const char* s : {"pear", "Apple", "fig"}) list.Add(s);
    if (GetParam().raises) {
        EXPECT_THROW(list.Add("FIG"), EStringListError);
    } else {
        list.Add("FIG");
    }
    EXPECT_EQ(Items(list), GetParam().expected);
    int index = -1;
    EXPECT_TRUE(list.Find("PEAR", index));
    // "pear" is last under each rule, at index 2 with three strings or at 3 when the duplicate was
    // accepted.
    EXPECT_EQ(index, list.Count() - 1);
    // A failed Find still sets the index: "banana" belongs between "Apple" and "fig", so it gives
    // 1.
    EXPECT_FALSE(list.Find("banana", index));
    EXPECT_EQ(index, 1) << "where it would go";
    // A sorted list picks the places itself, so calls that name a position are refused; they could
    // break the order that Find relies on.
    EXPECT_THROW(list.Insert(0, "x"), EStringListError);
    EXPECT_THROW(list.SetStrings(0, "x"), EStringListError);
}

// With dupAccept the new "FIG" lands in front of the equal "fig". The names become part of the
// test names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Duplicates, SortedAdd,
    ::testing::Values(SortCase{"Ignore", vcl::dupIgnore, {"Apple", "fig", "pear"}, false},
                      SortCase{"Accept", vcl::dupAccept, {"Apple", "FIG", "fig", "pear"}, false},
                      SortCase{"Error", vcl::dupError, {"Apple", "fig", "pear"}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Sorting a filled list is stable: "B" came before "b" and stays there. This differs from adding
// to a sorted list, where the newcomer goes ahead of its equal.
TEST(StringList, SortingLaterOrdersWhatIsThere) {
    TStringList list;
    list.SetCommaText("c,B,a,b");
    list.SetSorted(true);
    EXPECT_EQ(Items(list), (Strings{"a", "B", "b", "c"})) << "equal strings keep their order";
    list.SetSorted(false);
    // "0" would sort first, so finding it at index 4 shows that the order is no longer applied.
    list.Add("0");
    EXPECT_EQ(list[4], "0") << "an unsorted list adds at the end";
    list.SetCommaText("ccc,a,bb");
    // The comparison gets two indexes, not strings, and a negative result puts the first one
    // ahead. The sizes are cast to int before subtracting, since 1 - 2 in an unsigned type would
    // wrap to a huge value instead of -1.
    list.CustomSort([](TStringList* l, int a, int b) {
        return static_cast<int>(l->Strings(a).size()) - static_cast<int>(l->Strings(b).size());
    });
    EXPECT_EQ(Items(list), (Strings{"a", "bb", "ccc"}));
    EXPECT_FALSE(list.Sorted());
}

struct TextCase {
    const char* name;
    std::string text;
    Strings lines;
};

class TextLines : public ::testing::TestWithParam<TextCase> {};

// Reading Text back ends each line with "\n", whatever break came in: "abc" returns as "abc\n" and
// "a\r\nb\r\n" as "a\nb\n". An empty list gives an empty text.
TEST_P(TextLines, BreaksAtEachLineEnd) {
    TStringList list;
    list.SetText(GetParam().text);
    EXPECT_EQ(Items(list), GetParam().lines);
    std::string joined;
    for (const auto& line : GetParam().lines) joined += line + "\n";
    EXPECT_EQ(list.Text(), joined);
}

// A break ends a line, so a final one adds no empty line: "\n\na\n\n" has four breaks and four
// lines. "\r\n" counts as one break, but "\n\r" counts as two and leaves an empty line between "a"
// and "b".
INSTANTIATE_TEST_SUITE_P(
    Breaks, TextLines,
    ::testing::Values(TextCase{"Empty", "", {}}, TextCase{"OneLine", "abc", {"abc"}},
                      TextCase{"TrailingBreak", "a\nb\n", {"a", "b"}},
                      TextCase{"CrLf", "a\r\nb\r\n", {"a", "b"}}, TextCase{"LoneCr", "a\rb", {"a", "b"}},
                      TextCase{"EmptyLines", "\n\na\n\n", {"", "", "a", ""}},
                      TextCase{"LfThenCr", "a\n\rb", {"a", "", "b"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The written form is kept apart from the input because several inputs share one output: blanks
// become commas, and an unclosed quote is dropped.
struct CommaCase {
    const char* name;
    std::string text;
    Strings items;
    std::string written;
};

class CommaText : public ::testing::TestWithParam<CommaCase> {};

TEST_P(CommaText, ReadsAndWritesThePlatformsForm) {
    TStringList list;
    list.SetCommaText(GetParam().text);
    EXPECT_EQ(Items(list), GetParam().items);
    EXPECT_EQ(list.CommaText(), GetParam().written);
    TStringList back;
    back.SetCommaText(list.CommaText());
    EXPECT_EQ(Items(back), GetParam().items) << "what is written reads back";
}

// Unquoted blanks separate items, so "x y" needs quotes when written, and a quote inside is
// doubled. A single empty string is written as a pair of quotes because an empty text reads as no
// items, while an empty item beside a comma needs none.
INSTANTIATE_TEST_SUITE_P(
    Forms, CommaText,
    ::testing::Values(CommaCase{"Plain", "a,b,c", {"a", "b", "c"}, "a,b,c"},
                      CommaCase{"BlanksSeparate", "  a b\tc ", {"a", "b", "c"}, "a,b,c"},
                      CommaCase{"EmptyBetween", "a,,b", {"a", "", "b"}, "a,,b"},
                      CommaCase{"DelimiterAtEnd", "a,", {"a", ""}, "a,"},
                      CommaCase{"Quoted", "\"x y\",\"say \"\"hi\"\"\",z", {"x y", "say \"hi\"", "z"},
                                "\"x y\",\"say \"\"hi\"\"\",z"},
                      CommaCase{"CommaInside", "\"1,5\"", {"1,5"}, "\"1,5\""},
                      CommaCase{"LoneEmpty", "\"\"", {""}, "\"\""},
                      CommaCase{"UnterminatedQuote", "\"open", {"open"}, "open"},
                      CommaCase{"Nothing", "", {}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The blank in "d e" still separates although the delimiter is a semicolon. "b;c" is quoted only
// where the semicolon delimits, so CommaText writes it bare.
TEST(StringList, DelimitedTextUsesItsOwnDelimiterAndQuote) {
    TStringList list;
    list.SetDelimiter(';');
    list.SetQuoteChar('\'');
    list.SetDelimitedText("a;'b;c';d e");
    EXPECT_EQ(Items(list), (Strings{"a", "b;c", "d", "e"}));
    EXPECT_EQ(list.DelimitedText(), "a;'b;c';d;e");
    EXPECT_EQ(list.CommaText(), "a,b;c,d,e") << "CommaText keeps to the comma";
}

TEST(StringList, EachChangeNotifiesBeforeAndAfter) {
    TStringList list;
    Watcher w(list);
    list.Add("a");
    list.Insert(0, "b");
    list.SetStrings(0, "c");
    list.Delete(1);
    EXPECT_EQ(w.changing, 4);
    EXPECT_EQ(w.changed, 4);
    EXPECT_EQ(w.seen, (Strings{"a", "b,a", "c,a", "c"}));
    list.Clear();
    list.Clear();
    EXPECT_EQ(w.changed, 5) << "clearing an empty list changes nothing";
}

// The calls nest, so the inner EndUpdate stays silent and the outer one reports. The one snapshot
// is "b,c", the result of both edits, and the state after the first is never seen.
TEST(StringList, UpdatesNotifyOnceAtTheLastEndUpdate) {
    TStringList list;
    Watcher w(list);
    list.BeginUpdate();
    list.BeginUpdate();
    list.SetCommaText("a,b,c");
    list.Delete(0);
    list.EndUpdate();
    EXPECT_EQ(w.changed, 0);
    list.EndUpdate();
    EXPECT_EQ(w.changing, 1);
    EXPECT_EQ(w.changed, 1);
    EXPECT_EQ(w.seen, (Strings{"b,c"}));
    list.EndUpdate();
    EXPECT_EQ(w.changed, 1) << "an unmatched EndUpdate does nothing";
    // Also shows that the extra EndUpdate left the nesting count usable: had it gone below zero,
    // later changes might not be reported properly.
    list.SetText("x\ny");
    EXPECT_EQ(w.changed, 2) << "setting Text is one change";
}

TEST(StringList, AssignCopiesStringsAndObjects) {
    TStringList source, dest;
    TObject tag;
    source.AddObject("a", &tag);
    source.Add("b");
    source.SetDelimiter(';');
    dest.Add("old");
    Watcher w(dest);
    dest.Assign(&source);
    EXPECT_EQ(Items(dest), (Strings{"a", "b"}));
    EXPECT_EQ(dest.Objects(0), &tag);
    EXPECT_EQ(dest.Delimiter(), ';');
    EXPECT_EQ(w.changed, 1);
    EXPECT_TRUE(dest.Equals(&source));
    // A plain clear-then-copy would empty the list here, as source and target are the same object.
    dest.Assign(&dest);
    EXPECT_EQ(Items(dest), (Strings{"a", "b"})) << "assigning a list to itself keeps it";
    // Adding a list to itself must stop at the count it had at the start, 2; a loop that reads the
    // growing count would not end.
    dest.AddStrings(&dest);
    EXPECT_EQ(Items(dest), (Strings{"a", "b", "a", "b"}));
    // A bare TPersistent holds no strings to copy, so Assign raises instead of leaving an empty
    // list.
    vcl::TPersistent other;
    EXPECT_THROW(dest.Assign(&other), vcl::EConvertError);
}

}  // namespace
}  // namespace controls_test
