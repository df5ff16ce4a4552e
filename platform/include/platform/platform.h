// Everything the program uses from the window-system layer.
#pragma once

#include "platform/afx.h"
#include "platform/clock.h"
#include "platform/crt.h"
#include "platform/display_modes.h"
#include "platform/gdi.h"
#include "platform/keys.h"
#include "platform/message_box.h"
#include "platform/messages.h"
#include "platform/types.h"
#include "platform/wgl.h"
#include "platform/window_services.h"
