#pragma once

#include <memory>

// The process's one instance of a platform service, created as `Default` on first
// use and replaceable (tests put fakes in its place).
template <typename Interface, typename Default>
class Replaceable final
{
public:
    static Interface &instance()
    {
        auto &slot = holder();
        if (!slot)
            slot = std::make_unique<Default>();
        return *slot;
    }

    static void set(std::unique_ptr<Interface> replacement) { holder() = std::move(replacement); }

private:
    static std::unique_ptr<Interface> &holder()
    {
        static std::unique_ptr<Interface> slot;
        return slot;
    }
};
