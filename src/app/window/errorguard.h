// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/widgets/dialogs.h"
#include "app/window/messagetext.h"
#include "text/namorexerror.h"

#include <exception>
#include <type_traits>
#include <utility>

// Runs one handler; an error it raises ends it and is shown in the error box
// with the full-stop rule. No exception ever leaves a handler into Qt's event
// loop. Returns the handler's result, or a value-initialised one after an error.
template <class F> auto Guarded(TDialogs& dialogs, F&& handler) -> decltype(handler()) {
    using Result = decltype(handler());
    try {
        return std::forward<F>(handler)();
    } catch (const NamorexError& error) {
        dialogs.ShowError(WithFullStop(error.message()));
    } catch (const std::exception& error) {
        dialogs.ShowError(WithFullStop(QString::fromLocal8Bit(error.what())));
    }
    if constexpr (!std::is_void_v<Result>)
        return Result{};
}
