#pragma once
// What a handler asks for once it returns; the application acts on it.

#include <string>

namespace forms {

// What the application does once a handler returns.
struct Next {
  enum class Kind {
    kStay,      // nothing: the window stays as it is
    kShow,      // close (discard) this window, then show `window` loaded afresh
    kShowOver,  // hide this window (keeping it) and show `window` on top of it
    kReveal,    // close this window and make the hidden window `window` visible again
    kClose,     // close this window; the one below becomes active
    kQuit,      // close every window and end the event loop
  };
  Kind kind = Kind::kStay;
  std::string window;

  static Next Stay() { return {}; }
  static Next Show(std::string w) { return {Kind::kShow, std::move(w)}; }
  static Next ShowOver(std::string w) { return {Kind::kShowOver, std::move(w)}; }
  static Next Reveal(std::string w) { return {Kind::kReveal, std::move(w)}; }
  static Next Close() { return {Kind::kClose, {}}; }
  static Next Quit() { return {Kind::kQuit, {}}; }
  bool IsStay() const { return kind == Kind::kStay; }
  bool operator==(const Next&) const = default;
};

}  // namespace forms
