#pragma once

namespace vcl::detail {

// Sets a flag for the lifetime of a scope, also when an exception leaves it,
// so that a change made while the flag is up cannot start the same change
// again.
class FlagGuard {
public:
    explicit FlagGuard(bool& flag) : flag_(flag), before_(flag) { flag_ = true; }
    ~FlagGuard() { flag_ = before_; }
    FlagGuard(const FlagGuard&) = delete;
    FlagGuard& operator=(const FlagGuard&) = delete;

private:
    bool& flag_;
    bool before_;
};

}  // namespace vcl::detail
