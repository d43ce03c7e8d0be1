#pragma once
// The colours of the forms, named by what they show, in one place: every
// control and window draws with these roles, never with a colour of its own
// choosing (a design may still give a label or frame its own colours).

#include "forms/screen_buffer.h"

namespace forms::theme {

struct Colours {
  Colour fg, bg;
};

inline constexpr Colours kText{Colour::kLightGrey, Colour::kBlack};  // labels, boxes, lists
inline constexpr Colour kDisabled = Colour::kDarkGrey;               // a control not usable now
// The focused button's caption, option's caption and list entry.
inline constexpr Colours kFocus{Colour::kBlack, Colour::kLightGrey};
inline constexpr Colour kFocusBorder = Colour::kWhite;    // the frame of the focused box
inline constexpr Colour kDefaultBorder = Colour::kWhite;  // the default button's frame
// The access key letter of a caption, on an ordinary and on a focused caption.
inline constexpr Colour kAccessKey = Colour::kYellow;
inline constexpr Colour kAccessKeyFocused = Colour::kRed;
// Selected text in the focused text box.
inline constexpr Colours kSelection{Colour::kBlack, Colour::kLightGrey};
// The selected entry of a list that has not got the focus.
inline constexpr Colours kListSelection{Colour::kWhite, Colour::kBlue};
// Window frames and titles: the active window's title bar stands out.
inline constexpr Colour kActiveFrame = Colour::kWhite;
inline constexpr Colour kInactiveFrame = Colour::kLightGrey;
inline constexpr Colours kActiveTitle{Colour::kWhite, Colour::kBlue};
inline constexpr Colours kInactiveTitle{Colour::kWhite, Colour::kBlack};

}  // namespace forms::theme
