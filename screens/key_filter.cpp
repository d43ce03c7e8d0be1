/*
 * Undoes unwanted keystrokes in text boxes instead of blocking them. On key-down a filter judges
 * the key code and records either the sentinel or the box's current text; on key-up that record
 * decides whether the text is put back. Both handlers share one caller-owned string, so key-down
 * must read the box before the key changes it.
 */
#include "screens/key_filter.h"

#include <algorithm>

#include "screens/box_values.h"

namespace screens {

bool IsNumericKeyCode(int code) {
  return std::find(NumericKeyCodes.begin(), NumericKeyCodes.end(), code) != NumericKeyCodes.end();
}

void FilterNumericKey(int keyCode, const std::string& textBefore, std::string& keyRestoreText) {
  keyRestoreText = IsNumericKeyCode(keyCode) ? std::string(kNoError) : textBefore;
}

void FilterTitleKey(int keyCode, const std::string& textBefore, std::string& keyRestoreText) {
  keyRestoreText = keyCode == kCodeApostrophe ? textBefore : std::string(kNoError);
}

void FilterFileNameKey(int keyCode, const std::string& textBefore, std::string& keyRestoreText) {
  bool rejected = keyCode == kCodeAsterisk || keyCode == kCodeQuestionMark ||
                  keyCode == kCodeColon || keyCode == forms::kKeySpace;
  keyRestoreText = rejected ? textBefore : std::string(kNoError);
}

void RestoreRejectedKey(forms::Control& box, const std::string& keyRestoreText) {
  if (keyRestoreText != kNoError) box.SetText(keyRestoreText);
}

void AttachKeyFilter(forms::Window& window, const std::string& name, std::string& keyRestoreText,
                     KeyFilter filter) {
  // The handlers run after this call returns, so they capture a copy of this pointer and both
  // reach the caller's string through it.
  std::string* krt = &keyRestoreText;
  window.OnKeyDown(name, [krt, filter](forms::Control& box, forms::KeyArgs& key) {
    switch (filter) {
      case KeyFilter::kNumeric:
        FilterNumericKey(key.code, box.Text(), *krt);
        break;
      case KeyFilter::kTitle:
        FilterTitleKey(key.code, box.Text(), *krt);
        break;
      case KeyFilter::kFileName:
        FilterFileNameKey(key.code, box.Text(), *krt);
        break;
    }
    return forms::Next::Stay();
  });
  window.OnKeyUp(name, [krt](forms::Control& box, forms::KeyArgs&) {
    RestoreRejectedKey(box, *krt);
    // Runs for rejected keys too, after the restore, so it sees the text that remains.
    NoteUserEdit(box);
    return forms::Next::Stay();
  });
}

}  // namespace screens
