#pragma once
// The key filter of the numeric boxes and its two variants: a key-down that
// notes the box's text before a rejected key in KeyRestoreText, and a key-up
// that puts it back, so a rejected key leaves no trace once released.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "forms/keys.h"
#include "forms/window.h"

namespace screens {

// The sentinel of KeyRestoreText: the last key was accepted.
inline constexpr std::string_view kNoError = "NO ERROR";

// Codes the filters name that are no key of their own: the key codes of
// typed characters, and the delete character.
inline constexpr int kCodeApostrophe = '\'';  // the apostrophe key (also the Right arrow's code)
inline constexpr int kCodeAsterisk = '*';
inline constexpr int kCodeQuestionMark = '?';
inline constexpr int kCodeColon = ':';
inline constexpr int kCodeDeleteCharacter = 127;

// The key codes a numeric box accepts: Backspace, Shift, Alt, Esc, Page Up,
// Page Down, End, the arrows, Insert/minus, Delete/period, the main-keyboard
// digits and the delete character.
inline constexpr std::array<int, 24> NumericKeyCodes = {forms::kKeyBackspace,
                                                        forms::kKeyShift,
                                                        forms::kKeyAlt,
                                                        forms::kKeyEsc,
                                                        forms::kKeyPageUp,
                                                        forms::kKeyPageDown,
                                                        forms::kKeyEnd,
                                                        forms::kKeyLeft,
                                                        forms::kKeyUp,
                                                        forms::kKeyRight,
                                                        forms::kKeyDown,
                                                        forms::kKeyInsert,
                                                        forms::kKeyDelete,
                                                        '0',
                                                        '1',
                                                        '2',
                                                        '3',
                                                        '4',
                                                        '5',
                                                        '6',
                                                        '7',
                                                        '8',
                                                        '9',
                                                        kCodeDeleteCharacter};

bool IsNumericKeyCode(int code);

// Key-down of a numeric box: an accepted code sets keyRestoreText to "NO
// ERROR", any other code to `textBefore` (the box's text before the key).
// The key itself is not suppressed; the key-up takes it back.
void FilterNumericKey(int keyCode, const std::string& textBefore, std::string& keyRestoreText);
// The problem description box: rejects only the apostrophe key.
void FilterTitleKey(int keyCode, const std::string& textBefore, std::string& keyRestoreText);
// The file-name box of the file dialog: rejects *, ?, : and the space.
void FilterFileNameKey(int keyCode, const std::string& textBefore, std::string& keyRestoreText);
// Key-up: puts the saved text back into `box` unless keyRestoreText is "NO ERROR".
void RestoreRejectedKey(forms::Control& box, const std::string& keyRestoreText);

// Which filter a box carries.
enum class KeyFilter { kNumeric, kTitle, kFileName };
// Gives every element of the box (or array) `name` the key-down filter and
// the key-up restore (and NoteUserEdit). `keyRestoreText` must outlive the
// window. A screen's own key handlers for the box, added after, see the key
// once the filter has noted it (the property table's arrows).
void AttachKeyFilter(forms::Window& window, const std::string& name, std::string& keyRestoreText,
                     KeyFilter filter = KeyFilter::kNumeric);

}  // namespace screens
