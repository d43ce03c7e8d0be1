#pragma once
// What every data-entry screen shares, one concern per file: the key filter,
// the display of numbers, boxes and their values, the table of a screen's
// boxes, the messages, the standard controls and the standard buttons. A
// screen includes the ones it uses; this gathers them all.

#include "screens/box_table.h"
#include "screens/box_values.h"
#include "screens/key_filter.h"
#include "screens/messages.h"
#include "screens/number_display.h"
#include "screens/standard_buttons.h"
#include "screens/standard_controls.h"
