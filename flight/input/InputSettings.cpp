/*
 * Current asks the installed provider on every call, or returns defaults; one provider slot serves
 * the whole program.
 */
#include "flight/input/InputSettings.hpp"

#include <utility>

namespace {
// The local static is built on first use, so a provider can be installed even during static
// initialization.
InputSettings::Provider& ProviderSlot() {
    static InputSettings::Provider provider;
    return provider;
}
}  // namespace

void InputSettings::SetProvider(Provider provider) {
    ProviderSlot() = std::move(provider);
}

InputSettings InputSettings::Current() {
    const Provider& p = ProviderSlot();
    return p ? p() : InputSettings{};
}
