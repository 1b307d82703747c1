#pragma once

#include <functional>
#include <utility>

namespace tbl {

// Something attached for as long as this object lives (a listener of a table, a hook filled by a
// window): it holds the action that detaches it and runs that action once, when it dies or it
// is assigned another (`= {}` ends it early). Move-only; a moved-from subscription detaches
// nothing. The detach action must not throw.
class [[nodiscard]] Subscription {
  public:
    Subscription() = default;
    explicit Subscription(std::function<void()> detach) : detach_(std::move(detach)) {}
    ~Subscription() { reset(); }

    Subscription(Subscription&& other) noexcept : detach_(std::exchange(other.detach_, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            reset();
            detach_ = std::exchange(other.detach_, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

  private:
    void reset() noexcept {
        if (const auto detach = std::exchange(detach_, nullptr)) detach();
    }

    std::function<void()> detach_;
};

}  // namespace tbl
