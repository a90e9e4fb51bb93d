// The layout settles at every size: a turtle sets its scroll ranges from
// its client area, and at sizes where showing a bar hides it again that
// answer would otherwise change the size it answers without end.
#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include "tests/turtle/Support.h"
#include "vcl/WidgetSet.h"
#include "vcl/streaming/Streaming.h"

namespace turtle_test {
namespace {

// Remembers the client size its last size message gave it.
class SizedTurtle : public CountingTurtle {
public:
    using CountingTurtle::CountingTurtle;
    int sizes = 0;
    int last_width = -1;
    int last_height = -1;
    void WMSize(vcl::TWMSize& message) override {
        ++sizes;
        last_width = message.Width;
        last_height = message.Height;
        CountingTurtle::WMSize(message);
    }
};

class TLayoutForm : public vcl::TForm {
public:
    using vcl::TForm::TForm;
    TTurtle* T = nullptr;
};

void RegisterLayoutClasses() {
    static const bool done = [] {
        RegisterTurtleClasses();
        vcl::streaming::RegisterClass<TLayoutForm>("TLayoutForm", "TForm").Field("T", &TLayoutForm::T);
        return true;
    }();
    (void)done;
}

// A settled layout: the last size message told the client size the
// turtle has, its surface has that size, and its scroll bars stand within
// their bounds. (Its ranges are twice the client extents the handler saw
// as it set them, one after the other, so not always the last ones.)
void ExpectSettled(SizedTurtle& turtle) {
    const int w = turtle.ClientWidth();
    const int h = turtle.ClientHeight();
    EXPECT_EQ(turtle.last_width, w);
    EXPECT_EQ(turtle.last_height, h);
    EXPECT_GE(w, 0);
    EXPECT_GE(h, 0);
    EXPECT_EQ(turtle.WindowSurface()->width(), w);
    EXPECT_EQ(turtle.WindowSurface()->height(), h);
    for (const auto* bar : {turtle.HorzScrollBar(), turtle.VertScrollBar()}) {
        const int extent = bar == turtle.HorzScrollBar() ? turtle.Width() : turtle.Height();
        EXPECT_EQ(bar->Range() % 2, 0);
        EXPECT_LE(bar->Range(), 2 * extent);
        EXPECT_GE(bar->Position(), 0);
        EXPECT_LE(bar->Position(), bar->Range());
    }
}

// Whether a window of this client size gets paints at all.
bool Paintable(const TTurtle& turtle) {
    return turtle.ClientWidth() > 0 && turtle.ClientHeight() > 0;
}

// Outer sizes of the turtle: every one up to 60 x 60, and a few large.
std::vector<std::pair<int, int>> Sizes() {
    std::vector<std::pair<int, int>> sizes;
    for (int w = 0; w <= 60; ++w)
        for (int h = 0; h <= 60; ++h) sizes.emplace_back(w, h);
    for (auto size : {std::pair{561, 457}, {1, 900}, {900, 1}, {16, 2000}, {2000, 17}, {1500, 1200}})
        sizes.push_back(size);
    return sizes;
}

struct Placement {
    const char* name;
    bool aligned;
};

class TurtleLayout : public ::testing::TestWithParam<Placement> {
protected:
    void SetUp() override {
        ResetModuleState();
        form.reset(new vcl::TForm(nullptr));
        form->SetBounds(0, 0, 300, 300);
        turtle = new SizedTurtle(form.get());
        turtle->SetParent(form.get());
        if (GetParam().aligned) turtle->SetAlign(vcl::alClient);
        form->Show();
        ASSERT_TRUE(PumpUntil([&] { return turtle->paints > 0; }));
    }
    // Gives the turtle the outer size w x h, through its form's client
    // area when it fills that.
    void Resize(int w, int h) {
        if (GetParam().aligned) {
            form->SetBounds(0, 0, w + vcl::TForm::kFrameWidth, h + vcl::TForm::kFrameHeight);
        } else {
            turtle->SetBounds(0, 0, w, h);
        }
    }
    std::unique_ptr<vcl::TForm> form;
    SizedTurtle* turtle = nullptr;
};

TEST_P(TurtleLayout, SettlesAndPaintsAtEverySize) {
    for (const auto& [w, h] : Sizes()) {
        SCOPED_TRACE(testing::Message() << w << " x " << h);
        const int paints = turtle->paints;
        const int sizes = turtle->sizes;
        Resize(w, h);
        ASSERT_EQ(turtle->Width(), w);
        ASSERT_EQ(turtle->Height(), h);
        // Each round of the layout is one size message, and it takes a
        // few at most.
        EXPECT_LE(turtle->sizes - sizes, 6);
        if (Paintable(*turtle)) {
            ASSERT_TRUE(PumpUntil([&] { return turtle->paints > paints; }));
        }
        vcl::Application->ProcessMessages();
        ExpectSettled(*turtle);
        if (HasFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(Placements, TurtleLayout,
                         ::testing::Values(Placement{"Aligned", true}, Placement{"Fixed", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A form read from a definition at a small size, shown fresh each time.
TEST(TurtleLayoutDefinition, ASmallFormFromADefinitionShowsAndPaints) {
    RegisterLayoutClasses();
    for (int size = 0; size <= 60; ++size) {
        SCOPED_TRACE(size);
        ResetModuleState();
        std::unique_ptr<TLayoutForm> form(new TLayoutForm(nullptr));
        const std::string text = "object F: TLayoutForm\n  Width = " + std::to_string(size) +
                                 "\n  Height = " + std::to_string(size) +
                                 "\n  object T: TTurtle\n    align = alClient\n  end\nend\n";
        vcl::streaming::ReadComponent(form.get(), text);
        ASSERT_NE(form->T, nullptr);
        form->Show();
        vcl::Application->ProcessMessages();
        // Below the frame's own size the form has no client area to paint.
        EXPECT_EQ(form->ClientHeight(), std::max(0, size - vcl::TForm::kFrameHeight));
        EXPECT_EQ(form->T->WindowSurface()->width(), form->T->ClientWidth());
        EXPECT_EQ(form->T->WindowSurface()->height(), form->T->ClientHeight());
        EXPECT_LE(form->T->HorzScrollBar()->Position(), form->T->HorzScrollBar()->Range());
        // Grown to a size with room, it paints.
        form->SetBounds(0, 0, 200, 200);
        ASSERT_TRUE(PumpUntil([&] { return !turtle_module::FirstPaint; }));
        if (HasFailure()) return;
    }
}

// Scroll ranges and positions up to the 32-bit limits read back as they
// were written, and paint.
TEST(TurtleScrollLimits, RangesAndPositionsReadBackAsWritten) {
    RegisterTurtleClasses();
    constexpr int kMax = std::numeric_limits<int>::max();
    for (int range : {0, 1, 300, 1000, kMax - 1, kMax}) {
        for (int position : {0, 1, 299, kMax}) {
            SCOPED_TRACE(testing::Message() << "range " << range << ", position " << position);
            ResetModuleState();
            TTurtle written(nullptr);
            written.HorzScrollBar()->SetRange(range);
            written.VertScrollBar()->SetRange(range);
            written.HorzScrollBar()->SetPosition(position);
            written.VertScrollBar()->SetPosition(position);
            EXPECT_EQ(written.HorzScrollBar()->Range(), range);
            const int max_position = std::max(0, range - written.ClientWidth());
            EXPECT_EQ(written.HorzScrollBar()->Position(), std::min(position, max_position));
            TTurtle read(nullptr);
            vcl::streaming::ReadComponent(&read, vcl::streaming::WriteComponent(&written));
            for (auto bars : {std::pair{written.HorzScrollBar(), read.HorzScrollBar()},
                              std::pair{written.VertScrollBar(), read.VertScrollBar()}}) {
                EXPECT_EQ(bars.second->Range(), bars.first->Range());
                EXPECT_EQ(bars.second->Position(), bars.first->Position());
            }
        }
    }
}

TEST(TurtleScrollLimits, AViewScrolledToTheLimitsPaints) {
    ResetModuleState();
    std::unique_ptr<vcl::TForm> form(new vcl::TForm(nullptr));
    form->SetBounds(0, 0, 400, 300);
    auto* turtle = new CountingTurtle(form.get());
    turtle->SetParent(form.get());
    turtle->SetBounds(0, 0, 200, 150);
    form->Show();
    ASSERT_TRUE(PumpUntil([&] { return turtle->paints > 0; }));
    constexpr int kMax = std::numeric_limits<int>::max();
    for (int position : {kMax, 0}) {
        SCOPED_TRACE(position);
        turtle->HorzScrollBar()->SetRange(kMax);
        turtle->VertScrollBar()->SetRange(kMax);
        turtle->HorzScrollBar()->SetPosition(position);
        turtle->VertScrollBar()->SetPosition(position);
        const int paints = turtle->paints;
        ASSERT_TRUE(PumpUntil([&] { return turtle->paints > paints; }));
        EXPECT_EQ(turtle->HorzScrollBar()->Position(), std::min(position, kMax - turtle->ClientWidth()));
        EXPECT_EQ(turtle->VertScrollBar()->Position(), std::min(position, kMax - turtle->ClientHeight()));
        // Far beyond the picture the window shows the control's colour.
        const raster::Color background = vcl::ColorToRGB(static_cast<vcl::TControl*>(turtle)->Color());
        if (position == kMax) {
            EXPECT_EQ(turtle->WindowSurface()->pixel(0, 0), background);
        }
    }
}

// The largest size holds for the turtle too: a definition beyond it fails
// at its line before anything is shown, and a window the window system
// makes larger stops at it.
TEST(TurtleLayoutDefinition, SizesBeyondTheLargestAreRefusedBeforeAnyPixels) {
    RegisterLayoutClasses();
    ResetModuleState();
    std::unique_ptr<TLayoutForm> form(new TLayoutForm(nullptr));
    const std::string text =
        "object F: TLayoutForm\n  object T: TTurtle\n    Width = 2147483647\n    Height = 2147483647\n  end\nend\n";
    try {
        vcl::streaming::ReadComponent(form.get(), text);
        ADD_FAILURE() << "read";
    } catch (const vcl::EReadError& e) {
        EXPECT_EQ(e.Line(), 3) << e.Message();
    }
    EXPECT_EQ(form->T, nullptr);

    form->SetBounds(0, 0, 300, 300);
    auto* turtle = new SizedTurtle(form.get());
    turtle->SetParent(form.get());
    turtle->SetAlign(vcl::alClient);
    form->Show();
    ASSERT_TRUE(PumpUntil([&] { return turtle->paints > 0; }));
    // One side at a time keeps the pixels few.
    vcl::TWidgetEvents::Resized(form.get(), 40000, 100);
    EXPECT_EQ(form->Width(), vcl::TControl::kMaxSize);
    vcl::TWidgetEvents::Resized(form.get(), 100, 40000);
    EXPECT_EQ(form->Height(), vcl::TControl::kMaxSize);
    EXPECT_EQ(turtle->WindowSurface()->width(), turtle->ClientWidth());
    EXPECT_LE(turtle->ClientWidth(), vcl::TControl::kMaxSize);
    EXPECT_THROW(turtle->SetBounds(0, 0, vcl::TControl::kMaxSize + 1, 10), vcl::EInvalidOperation);
}

}  // namespace
}  // namespace turtle_test
