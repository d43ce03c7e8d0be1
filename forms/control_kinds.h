#pragma once
// Every kind of control, one class each with its own state: what a screen
// includes to reach a kind's own properties through Window::Get<Kind>.

#include "forms/button.h"
#include "forms/control.h"
#include "forms/file_lists.h"
#include "forms/label.h"
#include "forms/list_box.h"
#include "forms/option_button.h"
#include "forms/text_box.h"
