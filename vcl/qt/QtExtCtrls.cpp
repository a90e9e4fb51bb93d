// The native side of the ExtCtrls unit: the timer. The panel is a window
// the framework draws (QtHandles.cpp).
#include <QTimer>

#include "vcl/ExtCtrls.h"

namespace vcl::qt {

namespace {

class TimerHandle : public TTimerHandle {
public:
    explicit TimerHandle(std::function<void()> tick) {
        // A precise timer that falls behind waits a whole interval after
        // catching up, so a slow handler gets no burst of calls.
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [tick = std::move(tick)] { tick(); });
    }
    void Start(int interval) override { timer_.start(interval); }
    void Stop() override { timer_.stop(); }

private:
    QTimer timer_;
};

}  // namespace

}  // namespace vcl::qt

namespace vcl {

std::unique_ptr<TTimerHandle> CreateNativeTimer(std::function<void()> tick) {
    return std::make_unique<qt::TimerHandle>(std::move(tick));
}

}  // namespace vcl
