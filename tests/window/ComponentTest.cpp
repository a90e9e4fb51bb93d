// Components belong to their owner, which releases them; controls belong
// to their parent's layout; the application releases its forms after Run.
#include <gtest/gtest.h>

#include <QTimer>

#include "tests/window/Support.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

namespace window_test {
namespace {

// Counts its releases.
template <class Base>
class Tracked : public Base {
public:
    // The counter is held by reference, so it must outlive the tracked object; the tests declare
    // it before the owner for that reason. The count goes up whether the object is deleted
    // directly or by its owner.
    Tracked(vcl::TComponent* owner, int& released) : Base(owner), released_(released) {}
    ~Tracked() override { ++released_; }

private:
    int& released_;
};

// Traces the count through a small tree: the owner holds a and b, and b holds one more. Deleting a
// gives 1, and deleting the owner then releases b and its child, which gives 3.
TEST(Ownership, AnOwnerReleasesItsComponentsAndADeletedOneLeavesItsOwner) {
    int released = 0;
    auto* owner = new vcl::TComponent(nullptr);
    auto* a = new Tracked<vcl::TComponent>(owner, released);
    auto* b = new Tracked<vcl::TComponent>(owner, released);
    new Tracked<vcl::TComponent>(b, released);
    // Two and not three, since a component counts only what it owns directly.
    ASSERT_EQ(owner->ComponentCount(), 2);
    EXPECT_EQ(owner->Components(0), a);
    EXPECT_EQ(a->Owner(), owner);
    delete a;
    EXPECT_EQ(released, 1);
    ASSERT_EQ(owner->ComponentCount(), 1);
    EXPECT_EQ(owner->Components(0), b);
    delete owner;
    EXPECT_EQ(released, 3);
}

TEST(Ownership, NamesAreIdentifiersUniqueWithinTheOwnerFoundWithoutRegardToCase) {
    vcl::TComponent owner(nullptr);
    auto* first = new vcl::TComponent(&owner);
    first->SetName("Button1");
    auto* second = new vcl::TComponent(&owner);
    EXPECT_THROW(second->SetName("button1"), vcl::EComponentError);
    // One name for each way to fail: a leading digit, a space, a letter outside ASCII and a
    // hyphen.
    for (const char* bad : {"1Button", "Button 1", "Bütton", "a-b"})
        EXPECT_THROW(second->SetName(bad), vcl::EComponentError) << bad;
    second->SetName("_Edit2");
    EXPECT_EQ(owner.FindComponent("BUTTON1"), first);
    EXPECT_EQ(owner.FindComponent("_edit2"), second);
    EXPECT_EQ(owner.FindComponent("Label1"), nullptr);
    // An empty name is accepted and takes the component out of the search by name.
    second->SetName("");
    EXPECT_EQ(owner.FindComponent("_Edit2"), nullptr);
}

TEST(Ownership, ComponentStateFollowsTheReadersAndTheDesignersSwitches) {
    vcl::TComponent owner(nullptr);
    auto* child = new vcl::TComponent(&owner);
    owner.SetDesigning(true);
    // Compares the whole set, so any further flag on the owner would fail too.
    EXPECT_EQ(owner.ComponentState(), vcl::TComponentState{vcl::csDesigning});
    EXPECT_TRUE(child->ComponentState().Contains(vcl::csDesigning));
    child->SetLoading(true);
    EXPECT_TRUE(child->ComponentState().Contains(vcl::csLoading));
    child->Loaded();
    EXPECT_FALSE(child->ComponentState().Contains(vcl::csLoading));
    child->SetLoading(false);
    owner.SetDesigning(false);
    // Switching designing off at the owner has to reach the child as well, just as switching it on
    // did.
    EXPECT_TRUE(child->ComponentState().Empty());
}

// The form owns the panel, the button and the edit, but the last two have the panel as parent.
// Deleting the panel therefore only detaches the edit, and of three owned components one is left.
TEST(Parenting, ChildrenLeaveTheirParentWhenEitherGoes) {
    vcl::TForm owner(nullptr);
    auto* panel = new vcl::TPanel(&owner);
    panel->SetParent(&owner);
    auto* button = new vcl::TButton(&owner);
    button->SetParent(panel);
    auto* edit = new vcl::TEdit(&owner);
    edit->SetParent(panel);
    ASSERT_EQ(panel->ControlCount(), 2);
    delete button;
    ASSERT_EQ(panel->ControlCount(), 1);
    EXPECT_EQ(panel->Controls(0), edit);
    delete panel;
    EXPECT_EQ(edit->Parent(), nullptr) << "its owner still holds it";
    EXPECT_EQ(owner.ComponentCount(), 1);
}

TEST(Parenting, AControlCannotContainItself) {
    vcl::TPanel outer(nullptr);
    auto* inner = new vcl::TPanel(&outer);
    inner->SetParent(&outer);
    // The panel inside would become the parent of the panel around it, closing a loop; the next
    // line tries the shortest loop, a control in itself.
    EXPECT_THROW(outer.SetParent(inner), vcl::Exception);
    EXPECT_THROW(outer.SetParent(&outer), vcl::Exception);
    EXPECT_EQ(outer.Parent(), nullptr);
}

// Here the control already has a window, so the refusal must come before the old parent or the
// handle is given up.
TEST_F(ShownForm, ARefusedParentLeavesTheWindowAsItWas) {
    auto* inner = new vcl::TPanel(control);
    inner->SetParent(control);
    ASSERT_TRUE(control->HandleAllocated());
    EXPECT_THROW(control->SetParent(inner), vcl::Exception);
    EXPECT_TRUE(control->HandleAllocated());
    EXPECT_EQ(control->Parent(), form);
}

TEST(Parenting, FontAndColourComeFromTheParentUntilSetOwn) {
    vcl::TForm form(nullptr);
    auto* panel = new vcl::TPanel(&form);
    panel->SetParent(&form);
    auto* button = new vcl::TButton(&form);
    button->SetParent(panel);
    form.Font()->SetHeight(-20);
    EXPECT_EQ(button->Font()->Height(), -20);
    EXPECT_TRUE(button->ParentFont());
    // Setting one property of its own cuts the button off from the parent's font as a whole. It
    // keeps the height of -20 it had taken over, while the panel goes on to -30.
    button->Font()->SetName("Courier");
    EXPECT_FALSE(button->ParentFont());
    form.Font()->SetHeight(-30);
    EXPECT_EQ(panel->Font()->Height(), -30);
    EXPECT_EQ(button->Font()->Height(), -20);

    panel->SetParentColor(true);
    form.SetColor(vcl::clRed);
    EXPECT_EQ(panel->Color(), vcl::clRed);
    panel->SetColor(vcl::clBlue);
    EXPECT_FALSE(panel->ParentColor());
}

TEST(Parenting, TabOrderReadInAnyOrderEndsWhereEachAsked) {
    vcl::TPanel panel(nullptr);
    std::vector<vcl::TButton*> buttons;
    for (int i = 0; i < 4; ++i) {
        auto* b = new vcl::TButton(&panel);
        b->SetLoading(true);
        b->SetParent(&panel);
        buttons.push_back(b);
    }
    // As a definition would store them: created in one order, numbered in another.
    const int stored[] = {2, 0, 3, 1};
    // Button 0 asks for place 2, button 1 for 0, button 2 for 3 and button 3 for 1, so the tab key
    // should visit them as 1, 3, 0, 2.
    for (int i = 0; i < 4; ++i) buttons[static_cast<std::size_t>(i)]->SetTabOrder(stored[i]);
    panel.Loaded();
    for (int i = 0; i < 4; ++i) {
        buttons[static_cast<std::size_t>(i)]->Loaded();
        buttons[static_cast<std::size_t>(i)]->SetLoading(false);
        // Checked right after each button's own Loaded, while later ones are still loading, so the
        // order must be settled by then and stay put.
        EXPECT_EQ(buttons[static_cast<std::size_t>(i)]->TabOrder(), stored[i]) << i;
    }
}

TEST(Application, RunShowsTheMainFormUntilItClosesThenReleasesTheForms) {
    int released = 0;
    vcl::TApplication app(nullptr);
    Tracked<vcl::TForm>* main = nullptr;
    // Made with new and not through CreateForm, so it belongs to the application without becoming
    // its main form.
    main = new Tracked<vcl::TForm>(&app, released);
    // CreateForm makes the first form the main form.
    vcl::TForm* probe = nullptr;
    app.CreateForm(probe);
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(app.MainForm(), probe);
    new Tracked<vcl::TPanel>(probe, released);
    probe->SetCaption("Main form");
    bool shown = false;
    // The timer fires only once Run is processing events. Closing the form from there is what lets
    // Run return, so without it the test would hang.
    QTimer::singleShot(0, [&] {
        shown = TopLevelNamed("Main form") != nullptr;
        probe->Close();
    });
    app.Run();
    EXPECT_TRUE(shown) << "Run shows the main form";
    EXPECT_TRUE(app.Terminated());
    EXPECT_EQ(app.MainForm(), nullptr);
    EXPECT_EQ(app.ComponentCount(), 0);
    // The main form itself is a plain TForm and does not count, although it is released as well.
    EXPECT_EQ(released, 2) << "the other form and the main form's panel";
    (void)main;
}

// Run must notice the earlier Terminate and not wait for events, yet still release the form it
// never showed.
TEST(Application, TerminateBeforeRunEndsAtOnce) {
    vcl::TApplication app(nullptr);
    vcl::TForm* form = nullptr;
    app.CreateForm(form);
    app.Terminate();
    app.Run();
    EXPECT_EQ(app.ComponentCount(), 0);
}

TEST(Application, ADeletedMainFormIsNoLongerTheMainForm) {
    vcl::TApplication app(nullptr);
    vcl::TForm* form = nullptr;
    app.CreateForm(form);
    // The application owns this form, so the deletion must also clear its main form pointer, which
    // would otherwise dangle.
    delete form;
    EXPECT_EQ(app.MainForm(), nullptr);
}

TEST(Application, ClosingTheNativeWindowClosesTheForm) {
    vcl::TForm form(nullptr);
    form.SetCaption("Closable");
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(TopLevelNamed("Closable")));
    // Closes the window found by its caption, from the native side and not through the form's
    // Close, so the form learns of it only from the window's close event.
    TopLevelNamed("Closable")->close();
    Settle();
    EXPECT_FALSE(form.Visible());
}

}  // namespace
}  // namespace window_test
