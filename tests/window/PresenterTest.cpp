// The presenting thread against a GUI thread that draws, schedules, shows
// and forgets windows: nothing is read after it is gone, no copy is torn,
// pixels put while the GUI thread showed newer ones are put again, and no
// call of the GUI thread waits for the target.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <random>
#include <thread>

#include "vcl/SurfaceGate.h"
#include "vcl/qt/Presenter.h"

namespace window_test {
namespace {

namespace gate = vcl::surface_gate;
using vcl::qt::PresentJob;
using vcl::qt::Presenter;
using vcl::qt::PresentPart;
using std::chrono::milliseconds;

// A window as the GUI thread keeps it: each drawing fills the whole
// surface with one colour.
struct Window {
    explicit Window(std::uint32_t id) : id(id) {}
    std::uint32_t id;
    raster::Surface surface{24, 12, 0};
    raster::Rect dirty;
    std::uint64_t changes = 0;

    void Draw(raster::Color colour) {
        const gate::WriteScope writing;
        surface.fill(colour);
        dirty = surface.rect();
        ++changes;
    }
    PresentJob Job(int offset = 0) const {
        PresentJob job;
        job.window = id;
        job.offset_x = offset;
        job.visible = {surface.rect()};
        job.surface = &surface;
        job.dirty = &dirty;
        job.changes = &changes;
        return job;
    }
};

// What the presenter put; a put holding two colours was copied while the
// GUI thread wrote. While `hold` is set, a put waits until it is let go
// (or five seconds pass), as with an X server that does not answer.
class Record {
public:
    void Put(std::uint32_t window, std::span<const PresentPart> parts, std::span<const std::uint32_t> pixels) {
        std::unique_lock lock(mutex_);
        ++puts;
        last_window = window;
        last_colour = pixels.empty() ? 0 : pixels[0];
        for (const PresentPart& part : parts)
            for (std::size_t i = 0; i < static_cast<std::size_t>(part.rect.width() * part.rect.height()); ++i)
                if (pixels[part.start + i] != last_colour) ++torn;
        inside = true;
        changed_.notify_all();
        changed_.wait_for(lock, std::chrono::seconds(5), [&] { return !hold; });
        inside = false;
        changed_.notify_all();
    }

    // Waits until a put has begun (or has come `puts` times); false after
    // two seconds.
    bool WaitForPut(int count) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(2), [&] { return puts >= count && (inside || !hold); });
    }
    void Release() {
        std::lock_guard lock(mutex_);
        hold = false;
        changed_.notify_all();
    }
    template <class F>
    auto Read(F f) {
        std::lock_guard lock(mutex_);
        return f();
    }

    bool hold = false;
    bool inside = false;
    int puts = 0;
    int torn = 0;
    std::uint32_t last_window = 0;
    std::uint32_t last_colour = 0;

private:
    std::mutex mutex_;
    std::condition_variable changed_;
};

class Target : public vcl::qt::PresentTarget {
public:
    explicit Target(Record& record) : record_(record) {}
    void Put(std::uint32_t window, std::span<const PresentPart> parts,
             std::span<const std::uint32_t> pixels) override {
        record_.Put(window, parts, pixels);
    }

private:
    Record& record_;
};

// The gate armed for the test's life, as the GUI side keeps it while the
// presenter holds any window.
class PresenterTest : public ::testing::Test {
protected:
    PresenterTest() {
        gate::Arm();
        presenter = std::make_unique<Presenter>(std::make_unique<Target>(record));
    }
    ~PresenterTest() override {
        presenter.reset();
        gate::Disarm();
    }
    Record record;
    Record* target = &record;
    std::unique_ptr<Presenter> presenter;
};

// 0xFFRRGGBB, as the target sees a surface colour.
std::uint32_t Word(raster::Color c) {
    return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}

TEST_F(PresenterTest, StressOfScheduleShowAndForget) {
    std::array<std::unique_ptr<Window>, 4> windows;
    std::uint32_t ids = 0;
    for (auto& w : windows) w = std::make_unique<Window>(++ids);
    std::mt19937 random(7);
    raster::Color colour = 0;
    for (int round = 0; round < 40000; ++round) {
        std::unique_ptr<Window>& w = windows[random() % windows.size()];
        switch (random() % 8) {
        case 0:
        case 1:
        case 2:
            w->Draw(++colour & 0xFFFFFFu);
            presenter->Schedule(w.get(), w->Job(), milliseconds(random() % 2));
            break;
        case 3:
            presenter->Shown(w.get());
            {
                const gate::WriteScope writing;
                w->dirty = {};
            }
            break;
        case 4:
            presenter->Place(w.get(), w->Job(static_cast<int>(random() % 3)));
            break;
        case 5:
            // The window goes and another takes its place, often at the
            // same address.
            presenter->Forget(w.get());
            w = std::make_unique<Window>(++ids);
            break;
        default:
            // Time for the presenter to wait on an entry, and to copy.
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 300));
            break;
        }
    }
    for (auto& w : windows) presenter->Forget(w.get());
    EXPECT_TRUE(presenter->Windows().empty());
    presenter.reset();
    EXPECT_GT(target->puts, 1000) << "the presenter hardly presented";
    EXPECT_EQ(target->torn, 0) << "pixels copied while the GUI thread wrote, of " << target->puts << " puts";
}

TEST_F(PresenterTest, NoCallWaitsForAPutInFlight) {
    Window a(1), b(2);
    target->Read([&] { return target->hold = true; });
    a.Draw(0x0000FF);
    presenter->Schedule(&a, a.Job(), milliseconds(0));
    ASSERT_TRUE(target->WaitForPut(1)) << "the presenter never put";
    // The put does not return; the GUI thread goes on drawing, showing,
    // placing and forgetting.
    a.Draw(0x00FF00);
    presenter->Schedule(&a, a.Job(), milliseconds(10));
    b.Draw(0xFF0000);
    presenter->Schedule(&b, b.Job(), milliseconds(10));
    presenter->Place(&b, b.Job(5));
    presenter->Shown(&a);
    presenter->Forget(&b);
    EXPECT_EQ(presenter->Windows().size(), 1u);
    EXPECT_TRUE(target->Read([&] { return target->inside; })) << "a call of the GUI thread waited for the put";
    target->Release();
    presenter->Forget(&a);
}

TEST_F(PresenterTest, APutOverNewerPixelsIsPutAgain) {
    Window a(1);
    target->Read([&] { return target->hold = true; });
    a.Draw(0x0000FF);
    presenter->Schedule(&a, a.Job(), milliseconds(0));
    ASSERT_TRUE(target->WaitForPut(1));
    // The GUI thread shows newer pixels itself while the old ones are on
    // their way; they may land after the new ones.
    a.Draw(0x00FF00);
    presenter->Shown(&a);
    {
        const gate::WriteScope writing;
        a.dirty = {};
    }
    target->Release();
    ASSERT_TRUE(target->WaitForPut(2)) << "the pixels in flight were not put again";
    EXPECT_EQ(target->Read([&] { return target->last_colour; }), Word(0x00FF00));
    // Then nothing is left to present.
    for (int i = 0; i < 200 && !presenter->Windows().empty(); ++i) std::this_thread::sleep_for(milliseconds(1));
    EXPECT_TRUE(presenter->Windows().empty());
    EXPECT_EQ(target->Read([&] { return target->puts; }), 2);
}

}  // namespace
}  // namespace window_test
