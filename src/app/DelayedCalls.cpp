/*
 * Keeps the pending calls in one list and runs each through Fire, reached from a Qt timer on the
 * real clock and from Advance on the stepped one. Calls are named by id, since the list can change
 * while one runs. After UseSteppedClock, Start creates no timers.
 */
#include "app/DelayedCalls.h"

#include <QTimer>

#include <algorithm>

namespace app {

DelayedCalls::DelayedCalls(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("DelayedCalls"));
}

void DelayedCalls::Start(int ms, std::function<void()> f)
{
    ms = std::max(ms, 0);
    Call c;
    c.id = nextId_++;
    c.due = steppedNow_ + ms;
    c.f = std::move(f);
    if (!stepped_) {
        c.timer = new QTimer(this);
        c.timer->setSingleShot(true);
        c.timer->setTimerType(Qt::PreciseTimer);
        const std::uint64_t id = c.id;
        connect(c.timer, &QTimer::timeout, this, [this, id] { Fire(id); });
        c.timer->start(ms);
    }
    calls_.push_back(std::move(c));
}

void DelayedCalls::CancelAll()
{
    std::vector<Call> calls;
    calls.swap(calls_);
    for (Call& c : calls)
        if (c.timer) {
            c.timer->stop();
            c.timer->deleteLater();
        }
}

void DelayedCalls::UseSteppedClock()
{
    // Calls already waiting on the real clock move onto the stepped one.
    for (Call& c : calls_)
        if (c.timer) {
            // remainingTime() is -1 for an inactive timer; the floor keeps such a call due now,
            // not in the past.
            c.due = steppedNow_ + std::max(0, c.timer->remainingTime());
            c.timer->stop();
            c.timer->deleteLater();
            c.timer = nullptr;
        }
    stepped_ = true;
}

void DelayedCalls::Advance(int ms)
{
    const std::int64_t until = steppedNow_ + std::max(ms, 0);
    for (;;) {
        auto next = calls_.end();
        for (auto it = calls_.begin(); it != calls_.end(); ++it)
            if (it->due <= until && (next == calls_.end() || it->due < next->due ||
                                     (it->due == next->due && it->id < next->id)))
                next = it;
        if (next == calls_.end())
            break;
        // Set before the call runs, so its own Start counts from here: in Advance(100) from 0, a
        // call due at 30 starting one with 50 ms puts it at 80, still run by this loop.
        steppedNow_ = next->due;
        Fire(next->id);
    }
    steppedNow_ = until;
}

void DelayedCalls::Fire(std::uint64_t id)
{
    const auto it = std::find_if(calls_.begin(), calls_.end(), [id](const Call& c) { return c.id == id; });
    if (it == calls_.end())
        return;
    // Moved out and erased before running, because f may itself call Start or CancelAll and
    // invalidate the iterator.
    std::function<void()> f = std::move(it->f);
    if (it->timer)
        it->timer->deleteLater();
    calls_.erase(it);
    f();
}

}  // namespace app
