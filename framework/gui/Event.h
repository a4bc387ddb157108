#pragma once
// Events of windows and controls. A control's event is a member such as
// `Action` or `MouseDown`; the window binds it to one of its own methods, named
// control_event by the house style:
//
//     bind(ok->Action, &PrefsWindow::OK_Action);
//
// An event that nobody bound answers the default of its result type (false, 0,
// ""), so raising an unbound event is always safe. A method may take the
// control's index first (control arrays: one handler for AKC(0..7)).
//
// Qt must never see an exception. Every place where Qt calls into our code
// runs it through dispatch(), which hands an escaping exception to the
// unhandled-exception report. When our own code changes a value and Qt raises
// the change event on the way (a check box set from code), the setter runs
// through fromCode() instead, so the handler's exception reaches the caller.
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace fw {

class Control;

namespace detail {
int controlIndex(const Control* c);
// Hands an exception to the open fromCode() scope, if any; false when there is none.
bool deferToCodeScope(std::exception_ptr e);
void reportToHook(std::exception_ptr e) noexcept;
int& codeScopeDepth();
std::exception_ptr& codeScopePending();
} // namespace detail

// Runs f on behalf of Qt (an event handler, a signal, a timer); whatever it
// throws is reported, never passed back into Qt.
template <class F>
void dispatch(F&& f) noexcept {
    try {
        std::forward<F>(f)();
    } catch (...) {
        auto e = std::current_exception();
        if (!detail::deferToCodeScope(e))
            detail::reportToHook(e);
    }
}

// Runs f (code that makes Qt raise our events synchronously); an exception
// thrown by such an event handler is carried across Qt and rethrown here.
template <class F>
void fromCode(F&& f) {
    ++detail::codeScopeDepth();
    std::exception_ptr outer = std::exchange(detail::codeScopePending(), nullptr);
    try {
        std::forward<F>(f)();
    } catch (...) {
        --detail::codeScopeDepth();
        detail::codeScopePending() = outer;
        throw;
    }
    --detail::codeScopeDepth();
    std::exception_ptr pending = std::exchange(detail::codeScopePending(), outer);
    if (pending)
        std::rethrow_exception(pending);
}

template <class Signature>
class Event;

template <class R, class... Args>
class Event<R(Args...)> {
public:
    using Handler = std::function<R(Args...)>;

    // owner: the control whose index an indexed handler receives (may be null).
    explicit Event(const Control* owner = nullptr) : owner_(owner) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    void bind(Handler h) { handler_ = std::move(h); }

    template <class W>
    void bind(W* target, R (W::*method)(Args...)) {
        handler_ = [target, method](Args... a) -> R { return (target->*method)(std::forward<Args>(a)...); };
    }

    // A handler shared by a control array: the control's index comes first.
    template <class W>
    void bind(W* target, R (W::*method)(int, Args...)) {
        const Control* owner = owner_;
        handler_ = [target, method, owner](Args... a) -> R {
            return (target->*method)(detail::controlIndex(owner), std::forward<Args>(a)...);
        };
    }

    void unbind() { handler_ = nullptr; }
    bool isBound() const { return static_cast<bool>(handler_); }

    // Raises the event; unbound, it answers R's default.
    R operator()(Args... a) const {
        if (!handler_) {
            if constexpr (std::is_void_v<R>)
                return;
            else
                return R{};
        }
        return handler_(std::forward<Args>(a)...);
    }

private:
    const Control* owner_;
    Handler handler_;
};

} // namespace fw
