// Calls that run once after a delay on the GUI thread. Each one waits on a
// single-shot timer that this object owns; the object is a child of the
// window, so a call still pending when the window goes never runs.
#pragma once

#include <QObject>

#include <cstdint>
#include <functional>
#include <vector>

class QTimer;

namespace app {

class DelayedCalls : public QObject {
    Q_OBJECT
public:
    explicit DelayedCalls(QObject* owner);

    // Runs f once, ms milliseconds from now. Calls due at the same moment
    // run in the order they were started.
    void Start(int ms, std::function<void()> f);
    // Drops every pending call.
    void CancelAll();
    int Pending() const { return static_cast<int>(calls_.size()); }

    // For tests: the delays follow a stepped clock that only Advance moves,
    // so they run without waiting and in a fixed order.
    void UseSteppedClock();
    // Moves the stepped clock by ms and runs, in order of their due time,
    // every call that falls due meanwhile (also those started by a call).
    void Advance(int ms);

private:
    struct Call {
        std::int64_t due = 0;   // stepped clock, ms
        std::uint64_t id = 0;
        QTimer* timer = nullptr;  // null on the stepped clock
        std::function<void()> f;
    };
    void Fire(std::uint64_t id);

    std::vector<Call> calls_;
    std::uint64_t nextId_ = 1;
    bool stepped_ = false;
    std::int64_t steppedNow_ = 0;
};

}  // namespace app
